#include "base/cfiles.h"

#include <algorithm>
#include <stdexcept>

std::vector<CFile>& CFiles::items()
{
    if (!m_items)
        m_items = std::make_shared<std::vector<CFile>>();
    else if (m_items.use_count() > 1)
        m_items = std::make_shared<std::vector<CFile>>(*m_items);
    return *m_items;
}

const std::vector<CFile>& CFiles::items() const
{
    static const std::vector<CFile> none;
    return m_items ? *m_items : none;
}

bool CFiles::Add(const CFile& oFile)
{
    try {
        items().push_back(oFile);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

qint32 CFiles::Count() const
{
    return static_cast<qint32>(items().size());
}

const CFile& CFiles::Item(qint32 iIndex) const
{
    if (iIndex < 1 || iIndex > Count())
        throw std::out_of_range("CFiles::Item: position " + std::to_string(iIndex) + " does not exist");
    return items()[static_cast<size_t>(iIndex - 1)];
}

bool CFiles::Remove(qint32 iIndex)
{
    if (iIndex < 1 || iIndex > Count())
        return false;
    std::vector<CFile>& v = items();
    v.erase(v.begin() + (iIndex - 1));
    return true;
}

void CFiles::RemovePositions(const std::vector<qint32>& positions)
{
    if (positions.empty())
        return;
    std::vector<CFile>& v = items();
    std::vector<bool> drop(v.size(), false);
    for (qint32 p : positions)
        if (p >= 1 && p <= Count())
            drop[static_cast<size_t>(p - 1)] = true;
    size_t kept = 0;
    for (size_t i = 0; i < v.size(); ++i)
        if (!drop[i])
            v[kept++] = std::move(v[i]);
    v.resize(kept);
}
