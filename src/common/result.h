// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace qfx {

// Where an error comes from. Engine errors carry SQLite's own result codes (positive);
// every other error carries one of the program's own numbers below (negative), so the two
// never collide.
enum class ErrorDomain { Engine, Program };

// The program's own error numbers, defined once for every subsystem.
enum ErrorCode : int {
    ErrFileMissing = -1,
    ErrNoSuchQuery = -2,
    ErrMissingParameter = -3,
    ErrNoSuchIndex = -4,
    ErrNoCurrentRow = -5,
    ErrNotUpdatable = -6,
    ErrNoSuchField = -7,
    ErrNotTable = -8,
    ErrNoIdentifierLeft = -9,
    ErrDrinkExists = -10,      // a new drink's name is taken by another drink
    ErrIncompleteDrink = -11,  // a drink without a name, or a line without an ingredient
    ErrProtectedEntry = -12,   // entry 0 of a lookup list cannot be removed
    ErrTextRefused = -13,      // a text its field cannot hold (common/fieldtext.h): a control character, too long
    ErrFile = -100,            // reading or writing a file outside the database
    ErrFormat = -101,          // a file whose content is not of its format
    ErrFileNotCreated = -102,  // a file to be written that cannot be created at all
    ErrHelpFile = -200,        // a help book that cannot be read
    ErrHelpFormat = -201,      // a help book that is not well-formed
    ErrHelpEmpty = -202,       // a help book without topics
    ErrCommandTable = -300,    // the program's table of commands is faulty (a start-up error)
    ErrPaperSize = -400,       // the printer's paper is larger than the card stock (8.5 x 11)
    ErrPrinter = -401,         // the printer or the PDF file could not be written
    ErrSearchCondition = -500, // an advanced search condition that cannot be searched for
    ErrEmptyCabinet = -600,    // a liquor cabinet run without any ingredient on hand
    ErrNoSuchEntry = -700,     // a category, ingredient type or ingredient that is not in its list
    ErrWorksheetEntry = -800,  // a price rule of the drink price worksheet refused by its check
    ErrQueryRefused = -900,    // a stored query whose text does more than its kind allows
    ErrReadOnly = -901,        // a change asked of a database file that cannot be written
    ErrDamaged = -902,         // a part of the database file that cannot be read as it should
    ErrQueryStopped = -903,    // a statement that ran past its time limit or needed too much memory
    ErrQueryCancelled = -904,  // a statement the user stopped while it ran
    ErrBusy = -905,            // the database stayed locked by another program longer than the wait
    ErrUnknownSchema = -906,   // triggers or views in the file that the program does not know
    ErrChangedSince = -907,    // an undo or redo whose rows were changed since by another writer
    ErrEditorRefused = -1000,  // the drink editor refuses the form as it stands (the text says why)
};

// One error of any layer: where it comes from, its number and its text.
struct Error
{
    Error() = default;
    Error(int errorCode, QString errorText)
        : domain(errorCode < 0 ? ErrorDomain::Program : ErrorDomain::Engine), code(errorCode),
          text(std::move(errorText))
    {}

    ErrorDomain domain = ErrorDomain::Engine;
    int code = 0;
    QString text;
};

// Either a value or an error. Errors travel as values; no exception leaves the engine.
template <class T>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_v(std::move(value)) {}
    Result(Error error) : m_v(std::move(error)) {}

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(m_v); }
    const T& value() const& { return std::get<0>(m_v); }
    T&& value() && { return std::get<0>(std::move(m_v)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }

    const Error& error() const { return std::get<1>(m_v); }

private:
    std::variant<T, Error> m_v;
};

// The outcome of an operation that gives no value.
class [[nodiscard]] Status
{
public:
    Status() = default;
    Status(Error error) : m_error(std::move(error)) {}
    static Status success() { return {}; }

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *m_error; }

private:
    std::optional<Error> m_error;
};

} // namespace qfx
