#pragma once

#include <QHashFunctions>
#include <QString>
#include <QtGlobal>

#include <vector>

// A lookup from a name key (text or bytes: anything qHash takes) to the
// first of a set of positions that has it,
// for the planner and the conflict check. It holds positions only (the keys
// stay with the caller, read through keyOf), so a batch of a million names
// costs 16 to 32 bytes per name here instead of a copy of each key. Each slot
// keeps its key's hash beside the position: a probe compares hashes first,
// so a miss (most names of a folder when the check looks them up) reads no
// key, and a hit reads one.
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
        m_slots.assign(size, Slot {});
        m_mask = size - 1;
        for (qint32 i = 0; i < count; ++i) {
            const auto& key = keyOf(i);
            const size_t hash = qHash(key, 0);
            const auto tag = quint32(hash);
            size_t slot = hash & m_mask;
            while (m_slots[slot].Position >= 0 && (m_slots[slot].Hash != tag || keyOf(m_slots[slot].Position) != key))
                slot = (slot + 1) & m_mask;
            if (m_slots[slot].Position < 0)
                m_slots[slot] = Slot {tag, i};
            else
                onDuplicate(i, m_slots[slot].Position);
        }
    }

    // The first position whose key equals key; -1 when there is none.
    template <class Key, class KeyOf> qint32 Find(const Key& key, const KeyOf& keyOf) const
    {
        if (m_slots.empty())
            return -1;
        const size_t hash = qHash(key, 0);
        const auto tag = quint32(hash);
        size_t slot = hash & m_mask;
        while (m_slots[slot].Position >= 0) {
            if (m_slots[slot].Hash == tag && keyOf(m_slots[slot].Position) == key)
                return m_slots[slot].Position;
            slot = (slot + 1) & m_mask;
        }
        return -1;
    }

private:
    struct Slot {
        quint32 Hash = 0; // the low half of the key's hash
        qint32 Position = -1; // -1: empty
    };
    std::vector<Slot> m_slots;
    size_t m_mask = 0;
};
