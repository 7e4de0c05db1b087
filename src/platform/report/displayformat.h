#pragma once

#include "platform/data/decimal.h"
#include "platform/data/fielddef.h"
#include "platform/data/value.h"

#include <QDateTime>
#include <QString>

// Display masks as report layouts write them, always rendered in Brazilian form (thousands ".", decimal ",",
// "R$" for "$", Portuguese month and day names), never from the process locale.
namespace platform::report {

// Number masks: up to three sections "positive;negative;zero"; "0" a digit, "#" an optional digit, "." the
// decimal point, "," anywhere in the integer part groups thousands; quoted texts and other characters are kept.
// A negative value with only one section gets a leading "-".
QString formatNumber(platform::data::Decimal value, const QString &mask);

// Date and time masks: d dd ddd dddd, m mm mmm mmmm (minutes after h), yy yyyy, h hh, n nn, s ss, z zzz, "/" and
// ":" as separators, quoted texts kept.
QString formatDateTime(const QDateTime &moment, const QString &mask);
QString formatDateTime(QDate date, QTime time, const QString &mask);

// A field value through its mask; without a mask the column's text as read.
QString formatValue(const platform::data::Value &value, platform::data::FieldType type, const QString &mask);

} // namespace platform::report
