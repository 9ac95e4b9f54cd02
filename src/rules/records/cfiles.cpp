#include "rules/records/cfiles.h"

#include <algorithm>
#include <stdexcept>

bool CFiles::Add(const CFile& oFile)
{
    try {
        m_items.push_back(oFile);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

qint32 CFiles::Count() const
{
    return static_cast<qint32>(m_items.size());
}

const CFile& CFiles::Item(qint32 iIndex) const
{
    if (iIndex < 1 || iIndex > Count())
        throw std::out_of_range("CFiles::Item: position " + std::to_string(iIndex) + " does not exist");
    return m_items[static_cast<size_t>(iIndex - 1)];
}

bool CFiles::Remove(qint32 iIndex)
{
    if (iIndex < 1 || iIndex > Count())
        return false;
    m_items.erase(m_items.begin() + (iIndex - 1));
    return true;
}

void CFiles::RemovePositions(const std::vector<qint32>& positions)
{
    std::vector<bool> drop(m_items.size(), false);
    for (qint32 p : positions)
        if (p >= 1 && p <= Count())
            drop[static_cast<size_t>(p - 1)] = true;
    size_t kept = 0;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!drop[i])
            m_items[kept++] = std::move(m_items[i]);
    m_items.resize(kept);
}
