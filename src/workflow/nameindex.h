#pragma once

#include <QHashFunctions>
#include <QString>
#include <QtGlobal>

#include <vector>

// A lookup from a name key to the first of a set of positions that has it,
// for the planner and the conflict check. It holds positions only (the keys
// stay with the caller, read through keyOf), so a batch of a million names
// costs eight bytes per name here instead of a copy of each key.
class NameIndex {
public:
    // keyOf(i) is the key of position i (0 <= i < count); a key seen again
    // keeps its first position, and onDuplicate(i, first) hears of it.
    template <class KeyOf> void Build(qint32 count, const KeyOf& keyOf)
    {
        Build(count, keyOf, [](qint32, qint32) {});
    }
    template <class KeyOf, class OnDuplicate>
    void Build(qint32 count, const KeyOf& keyOf, const OnDuplicate& onDuplicate)
    {
        size_t size = 16;
        while (size < size_t(count) * 2)
            size *= 2;
        m_slots.assign(size, -1);
        m_mask = size - 1;
        for (qint32 i = 0; i < count; ++i) {
            const QString& key = keyOf(i);
            size_t slot = qHash(key, 0) & m_mask;
            while (m_slots[slot] >= 0 && keyOf(m_slots[slot]) != key)
                slot = (slot + 1) & m_mask;
            if (m_slots[slot] < 0)
                m_slots[slot] = i;
            else
                onDuplicate(i, m_slots[slot]);
        }
    }

    // The first position whose key equals key; -1 when there is none.
    template <class KeyOf> qint32 Find(QStringView key, const KeyOf& keyOf) const
    {
        if (m_slots.empty())
            return -1;
        size_t slot = qHash(key, 0) & m_mask;
        while (m_slots[slot] >= 0) {
            if (QStringView(keyOf(m_slots[slot])) == key)
                return m_slots[slot];
            slot = (slot + 1) & m_mask;
        }
        return -1;
    }

private:
    std::vector<qint32> m_slots;
    size_t m_mask = 0;
};
