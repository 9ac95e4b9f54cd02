#include "base/cfiles.h"

#include "base/fileops.h"

#include <limits>
#include <stdexcept>
#include <string>

CFiles::CFiles() = default;
CFiles::~CFiles() = default;
CFiles::CFiles(const CFiles&) = default;
CFiles& CFiles::operator=(const CFiles&) = default;
CFiles::CFiles(CFiles&&) noexcept = default;
CFiles& CFiles::operator=(CFiles&&) noexcept = default;

CFiles::Data& CFiles::data()
{
    if (!m_data)
        m_data = std::make_shared<Data>();
    else if (m_data.use_count() > 1)
        m_data = std::make_shared<Data>(*m_data);
    m_data->PositionOf.clear();
    return *m_data;
}

void CFiles::Reserve(qsizetype records, qsizetype nameBytes)
{
    Data& d = data();
    d.Records.reserve(d.Records.size() + size_t(records));
    d.Names.reserve(d.Names.size() + nameBytes);
}

bool CFiles::Add(FileId file, QStringView newName)
{
    try {
        Data& d = data();
        const qsizetype at = d.Names.size();
        AppendEncodedName(d.Names, newName);
        const qsizetype length = d.Names.size() - at;
        // A name longer than any file name may be is kept at its longest
        // possible length plus one, which is still no file name.
        if (length > std::numeric_limits<quint16>::max())
            d.Names.truncate(at + std::numeric_limits<quint16>::max());
        d.Names.append('\0');
        if (d.Names.size() > qsizetype(std::numeric_limits<quint32>::max()))
            throw std::bad_alloc();
        d.Records.push_back(Record {file, quint32(at), quint16(std::min<qsizetype>(length, 65535))});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

qint32 CFiles::Count() const
{
    return m_data ? qint32(m_data->Records.size()) : 0;
}

const CFiles::Record& CFiles::record(qint32 iIndex) const
{
    if (iIndex < 1 || iIndex > Count())
        throw std::out_of_range("CFiles::Item: position " + std::to_string(iIndex) + " does not exist");
    return m_data->Records[size_t(iIndex - 1)];
}

CFile CFiles::Item(qint32 iIndex) const
{
    return CFile {File(iIndex), NewFile(iIndex)};
}

FileId CFiles::File(qint32 iIndex) const
{
    return record(iIndex).File;
}

QByteArrayView CFiles::RawNewFile(qint32 iIndex) const
{
    const Record& r = record(iIndex);
    return QByteArrayView(m_data->Names.constData() + r.Offset, r.Length);
}

const char* CFiles::RawNewFileZ(qint32 iIndex) const
{
    return m_data->Names.constData() + record(iIndex).Offset;
}

QString CFiles::NewFile(qint32 iIndex) const
{
    const QByteArrayView raw = RawNewFile(iIndex);
    for (const char c : raw)
        if (static_cast<unsigned char>(c) >= 0x80)
            return DecodeFileName(raw.toByteArray());
    return QString::fromLatin1(raw.data(), raw.size());
}

qint32 CFiles::PositionOf(FileId file) const
{
    if (!m_data || m_data->Records.empty())
        return 0;
    std::vector<qint32>& at = m_data->PositionOf;
    if (at.empty()) {
        FileId top = 0;
        for (const Record& r : m_data->Records)
            top = std::max(top, r.File);
        at.assign(size_t(top) + 1, 0);
        for (size_t i = 0; i < m_data->Records.size(); ++i)
            if (at[m_data->Records[i].File] == 0)
                at[m_data->Records[i].File] = qint32(i + 1);
    }
    return file < at.size() ? at[file] : 0;
}

bool CFiles::Remove(qint32 iIndex)
{
    if (iIndex < 1 || iIndex > Count())
        return false;
    RemovePositions({iIndex});
    return true;
}

void CFiles::RemovePositions(const std::vector<qint32>& positions)
{
    if (positions.empty() || Count() == 0)
        return;
    std::vector<bool> drop(size_t(Count()), false);
    for (qint32 p : positions)
        if (p >= 1 && p <= Count())
            drop[size_t(p - 1)] = true;
    // The names kept are packed again, so a pruned plan holds only its own.
    const Data& old = *m_data;
    auto kept = std::make_shared<Data>();
    for (size_t i = 0; i < old.Records.size(); ++i) {
        if (drop[i])
            continue;
        const Record& r = old.Records[i];
        const auto at = quint32(kept->Names.size());
        kept->Names.append(old.Names.constData() + r.Offset, r.Length + 1);
        kept->Records.push_back(Record {r.File, at, r.Length});
    }
    m_data = std::move(kept);
}
