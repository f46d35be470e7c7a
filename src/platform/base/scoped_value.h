#pragma once

#include <type_traits>
#include <utility>

/// Gives a variable another value until the end of the scope.
template <class T>
class [[nodiscard]] ScopedValue
{
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable(variable), earlier(std::exchange(variable, std::move(value)))
    {}

    ~ScopedValue() { variable = std::move(earlier); }
    ScopedValue(const ScopedValue&) = delete;

private:
    T& variable;
    T earlier;
};
