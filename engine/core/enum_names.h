#pragma once
// The names of an enum's values as settings, saved files and log lines spell them, both ways.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

template <class E>
struct EnumName {
    E value;
    const char* name;
};

template <class E, size_t N>
class EnumNames {
  public:
    using Enum = E;

    constexpr explicit EnumNames(const EnumName<E> (&names)[N]) {
        for (size_t i = 0; i < N; ++i)
            names_[i] = names[i];
    }

    // "" for a value the table does not name.
    constexpr const char* Name(E value) const {
        for (const auto& n : names_)
            if (n.value == value) return n.name;
        return "";
    }
    constexpr std::optional<E> Find(std::string_view name) const {
        for (const auto& n : names_)
            if (name == n.name) return n.value;
        return std::nullopt;
    }
    // "a", "b" or "c", for messages.
    std::string List() const {
        std::string out;
        for (size_t i = 0; i < N; ++i)
            out += std::string(i == 0       ? ""
                               : i + 1 == N ? " or "
                                            : ", ") +
                   "\"" + names_[i].name + "\"";
        return out;
    }

  private:
    std::array<EnumName<E>, N> names_{};
};

// constexpr auto kNames = NamesOf<Colour>({{Colour::Red, "red"}, {Colour::Blue, "blue"}});
template <class E, size_t N>
constexpr EnumNames<E, N> NamesOf(const EnumName<E> (&names)[N]) {
    return EnumNames<E, N>(names);
}

}  // namespace engine
