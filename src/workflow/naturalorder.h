#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// Sort keys for the natural order of names: runs of digits compare by their
// value ("photo2" before "photo10"), letters without regard to case, accented
// letters next to their base letters, by the collation of the default locale
// (the C locale collates as the root locale does). The keys are byte strings
// made once per name, so a sort compares bytes only.
class NaturalSortKeys {
public:
    explicit NaturalSortKeys(size_t reserve = 0);
    ~NaturalSortKeys();
    NaturalSortKeys(const NaturalSortKeys&) = delete;
    NaturalSortKeys& operator=(const NaturalSortKeys&) = delete;

    // Appends the key of one name; keys are numbered in the order added.
    void Add(const QString& text);
    size_t Count() const { return m_prefix.size(); }
    // <0, 0, >0 as key a sorts before, with or after key b.
    int Compare(size_t a, size_t b) const;

private:
    struct Collator;
    std::unique_ptr<Collator> m_collator;
    std::vector<uint8_t> m_bytes; // all keys, one after the other
    std::vector<size_t> m_offset; // Count() + 1 entries
    std::vector<uint64_t> m_prefix; // the first eight key bytes, big-endian
};
