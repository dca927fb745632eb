#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace qfx {

// An error of the database engine or of a file: the engine's text and its number.
struct DbError
{
    int code = 0;
    QString text;
};

// Either a value or an error. Errors travel as values; no exception leaves the engine.
template <class T>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_v(std::move(value)) {}
    Result(DbError error) : m_v(std::move(error)) {}

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(m_v); }
    const T& value() const& { return std::get<0>(m_v); }
    T&& value() && { return std::get<0>(std::move(m_v)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }

    const DbError& error() const { return std::get<1>(m_v); }

private:
    std::variant<T, DbError> m_v;
};

// The outcome of an operation that gives no value.
class [[nodiscard]] Status
{
public:
    Status() = default;
    Status(DbError error) : m_error(std::move(error)) {}
    static Status success() { return {}; }

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const DbError& error() const { return *m_error; }

private:
    std::optional<DbError> m_error;
};

} // namespace qfx
