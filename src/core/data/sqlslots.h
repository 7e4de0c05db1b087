#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <utility>

namespace core {

// One named slot of a statement and the text it takes.
using SqlSlot = std::pair<QStringView, QString>;

// A statement written in the order its rows are read, with named slots "{name}" where its variable parts
// (filters, joins, dates) go. Each slot is replaced by its text in one pass: a text put in is never searched for
// slots. A slot without a text, or a text for no slot, is a programming error and throws std::logic_error, so that
// a misspelt name fails the first time the statement is built.
QString fillSlots(QStringView statement, std::initializer_list<SqlSlot> slots);

} // namespace core
