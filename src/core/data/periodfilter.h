#pragma once

#include <QDate>
#include <QString>

namespace platform::data {
struct Param;
class Params;
} // namespace platform::data

namespace core {

// The period filter: a statement keeps its rows to a period through between(column), and the period's first and
// last day reach the database as parameters (bind), never spliced into the text. The parameter names default to
// DTINI and DTFIM; a statement that filters two periods gives each its own names.
class PeriodFilter
{
public:
    PeriodFilter(QDate first, QDate last, QString firstName = QStringLiteral("DTINI"),
        QString lastName = QStringLiteral("DTFIM"));

    QDate first() const { return m_first; }
    QDate last() const { return m_last; }

    // "<column> BETWEEN :DTINI AND :DTFIM" (no blank before or after).
    QString between(const QString &column) const;
    // The two dates as the statement's parameters, added when the list does not hold them yet.
    void bind(platform::data::Params &params) const;
    // Gives a parameter its date when it is one of the period's two (a statement's parameters bound by name, some
    // of them reading one end of the period only); false for any other parameter.
    bool set(platform::data::Param &param) const;

private:
    QDate m_first;
    QDate m_last;
    QString m_firstName;
    QString m_lastName;
};

} // namespace core
