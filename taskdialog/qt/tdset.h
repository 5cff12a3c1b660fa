#pragma once

#include <initializer_list>
#include <type_traits>

namespace Qor {

/// A small set over an enumeration whose members are numbered from 0: member n is bit n of Bits.
/// The bit layout is part of the settings' contract (the native run maps the bits one to one).
/// Besides its own operations (contains, include, exclude, +, -, *) it reads as a QFlags does:
/// members and sets combine with |, & and ^, and testFlag, setFlag and a test for emptiness work
/// as there ("if (flags & dfAllowCancel)").
template <typename E, typename Bits>
class TSet {
    static_assert(std::is_enum_v<E>, "TSet is a set of enumeration members");

public:
    /// The enumeration whose members the set holds.
    using enum_type = E;

    /// The empty set.
    constexpr TSet() = default;
    /// The set of one member (as a QFlags is made from one flag).
    constexpr TSet(E member) : m_bits(bit(member)) {}
    /// The set of the members listed.
    constexpr TSet(std::initializer_list<E> members)
    {
        for (E m : members)
            m_bits = Bits(m_bits | bit(m));
    }
    /// The set whose bit n is member n, from the raw bits.
    static constexpr TSet fromBits(Bits bits)
    {
        TSet s;
        s.m_bits = bits;
        return s;
    }

    /// The raw bits: bit n set when member n is in the set.
    constexpr Bits bits() const { return m_bits; }
    /// Whether member is in the set.
    constexpr bool contains(E member) const { return (m_bits & bit(member)) != 0; }
    /// Whether the set has no member.
    constexpr bool empty() const { return m_bits == 0; }

    /// Adds member; returns the set.
    constexpr TSet &include(E member)
    {
        m_bits = Bits(m_bits | bit(member));
        return *this;
    }
    /// Removes member; returns the set.
    constexpr TSet &exclude(E member)
    {
        m_bits = Bits(m_bits & ~bit(member));
        return *this;
    }

    /// Union, difference and intersection.
    friend constexpr TSet operator+(TSet a, TSet b) { return fromBits(Bits(a.m_bits | b.m_bits)); }
    /// The members of a that are not in b.
    friend constexpr TSet operator-(TSet a, TSet b) { return fromBits(Bits(a.m_bits & ~b.m_bits)); }
    /// The members in both a and b.
    friend constexpr TSet operator*(TSet a, TSet b) { return fromBits(Bits(a.m_bits & b.m_bits)); }
    /// Whether a and b hold the same bits.
    friend constexpr bool operator==(TSet a, TSet b) { return a.m_bits == b.m_bits; }

    /// The same as QFlags names them.
    constexpr bool testFlag(E member) const { return contains(member); }
    /// Whether every member of Members is in the set (an empty Members: whether the set is empty).
    constexpr bool testFlags(TSet members) const
    {
        return members.m_bits ? (m_bits & members.m_bits) == members.m_bits : m_bits == 0;
    }
    /// Whether member is in the set.
    constexpr bool testAnyFlag(E member) const { return contains(member); }
    /// Whether any member of members is in the set.
    constexpr bool testAnyFlags(TSet members) const { return (m_bits & members.m_bits) != 0; }
    /// Adds member (on) or removes it; returns the set.
    constexpr TSet &setFlag(E member, bool on = true) { return on ? include(member) : exclude(member); }
    /// Whether the set is not empty.
    constexpr explicit operator bool() const { return m_bits != 0; }
    /// Whether the set is empty.
    constexpr bool operator!() const { return m_bits == 0; }
    /// Union of a and b.
    friend constexpr TSet operator|(TSet a, TSet b) { return fromBits(Bits(a.m_bits | b.m_bits)); }
    /// Intersection of a and b.
    friend constexpr TSet operator&(TSet a, TSet b) { return fromBits(Bits(a.m_bits & b.m_bits)); }
    /// The members in exactly one of a and b.
    friend constexpr TSet operator^(TSet a, TSet b) { return fromBits(Bits(a.m_bits ^ b.m_bits)); }
    /// Every bit flipped, also those that name no member: meant for masks ("flags & ~dfAllowCancel").
    constexpr TSet operator~() const { return fromBits(Bits(~m_bits)); }
    /// Adds other's members.
    constexpr TSet &operator|=(TSet other) { return *this = *this | other; }
    /// Keeps only the members also in other.
    constexpr TSet &operator&=(TSet other) { return *this = *this & other; }
    /// Flips the members of other.
    constexpr TSet &operator^=(TSet other) { return *this = *this ^ other; }

private:
    static constexpr Bits bit(E member) { return Bits(Bits(1) << static_cast<int>(member)); }
    Bits m_bits = 0;
};

} // namespace Qor
