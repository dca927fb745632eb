// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The triggers and views the program itself keeps in a drink database. A read-write open
// compares the file's own (never the connection's temporary ones) with this list: any
// other trigger or view would run with the program's rights on every write, so the file is
// then opened for reading only until it is repaired. A trigger or view of the schema is
// known by being in schema.sql; another part of the program that stores one of its own adds
// its text to the list in knownschema.cpp.

#include "common/result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qfx::db {

class Database;

struct KnownSchemaObject
{
    QString type; // "trigger" or "view"
    QString name;
    QString sql; // its CREATE statement; blanks between words do not matter
};

// Every trigger and view the program knows: those of the schema (data/schema/schema.sql,
// built into the program as the resource :/schema/schema.sql) and Quick Find's.
const QList<KnownSchemaObject>& KnownSchemaObjects();
// The CREATE TRIGGER and CREATE VIEW statements of a script, each as the engine stores it
// (without the comments before it and its closing ';').
QList<KnownSchemaObject> SchemaObjectsOf(const QString& script);

// The plain triggers with which Quick Find notes the drinks whose words changed (one CREATE
// TRIGGER statement each, ending in ';'): the search layer creates them from this text, and
// the list above knows them by it.
const QString& QuickFindStaleTriggers();

// One trigger or view of a file that is not one of the program's (or has another text).
struct UnknownSchemaObject
{
    QString type;
    QString name;
    QString sql;
    // "trigger 'x'"
    QString label() const { return type + QStringLiteral(" '") + name + u'\''; }
};

// The triggers and views of the file (its main schema) that are not known.
Result<QList<UnknownSchemaObject>> FindUnknownSchemaObjects(Database& db);

// "The drink database 'x' holds a trigger or view the program does not know (trigger 'y'):
// ..." for a file opened read-only because of them.
QString UnknownSchemaMessage(const QString& path, const QStringList& labels);

} // namespace qfx::db
