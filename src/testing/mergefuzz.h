// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entry of a fuzz target for opening a merge source: the bytes of a would-be drink
// database are written to a scratch file and merged into target inside a transaction that is
// rolled back, so that every input starts from the same target. A libFuzzer target calls it
// from LLVMFuzzerTestOneInput with a target made once (build::CreateEmptyDatabase).

#include "database/engine.h"
#include "exchange/merge.h"

#include <QByteArray>
#include <QString>

namespace qfx {

MergeEnd FuzzMergeSource(db::Database& target, const QByteArray& sourceBytes, const QString& scratchPath);

} // namespace qfx
