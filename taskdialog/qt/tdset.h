#pragma once

#include <initializer_list>
#include <type_traits>

namespace Qor {

// A small set over an enumeration whose members are numbered from 0: member n is bit n of Bits.
// The bit layout is part of the settings' contract (the native run maps the bits one to one).
template <typename E, typename Bits>
class TSet {
    static_assert(std::is_enum_v<E>, "TSet is a set of enumeration members");

public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> members)
    {
        for (E m : members)
            m_bits = Bits(m_bits | bit(m));
    }
    static constexpr TSet fromBits(Bits bits)
    {
        TSet s;
        s.m_bits = bits;
        return s;
    }

    constexpr Bits bits() const { return m_bits; }
    constexpr bool contains(E member) const { return (m_bits & bit(member)) != 0; }
    constexpr bool empty() const { return m_bits == 0; }

    constexpr TSet &include(E member)
    {
        m_bits = Bits(m_bits | bit(member));
        return *this;
    }
    constexpr TSet &exclude(E member)
    {
        m_bits = Bits(m_bits & ~bit(member));
        return *this;
    }

    // Union, difference and intersection.
    friend constexpr TSet operator+(TSet a, TSet b) { return fromBits(Bits(a.m_bits | b.m_bits)); }
    friend constexpr TSet operator-(TSet a, TSet b) { return fromBits(Bits(a.m_bits & ~b.m_bits)); }
    friend constexpr TSet operator*(TSet a, TSet b) { return fromBits(Bits(a.m_bits & b.m_bits)); }
    friend constexpr bool operator==(TSet a, TSet b) { return a.m_bits == b.m_bits; }

private:
    static constexpr Bits bit(E member) { return Bits(Bits(1) << static_cast<int>(member)); }
    Bits m_bits = 0;
};

} // namespace Qor
