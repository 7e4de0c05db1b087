/*
 * Turns a period into a BETWEEN condition and supplies its two dates, for a whole parameter list
 * or one parameter at a time. The stored names tie text and values together, so both must come
 * from filters with equal names.
 */
#include "core/data/periodfilter.h"

#include "platform/data/dataset.h"

#include <utility>

namespace core {

namespace {

void setDate(platform::data::Params &params, const QString &name, QDate date)
{
    // An existing parameter is reused, so binding again replaces the date instead of adding a
    // duplicate.
    platform::data::Param *param = params.find(name);
    if (!param)
        param = &params.add(name, platform::data::FieldType::Date);
    param->value = date;
}

} // namespace

PeriodFilter::PeriodFilter(QDate first, QDate last, QString firstName, QString lastName)
    : m_first(first)
    , m_last(last)
    , m_firstName(std::move(firstName))
    , m_lastName(std::move(lastName))
{
}

QString PeriodFilter::between(const QString &column) const
{
    return QStringLiteral("%1 BETWEEN :%2 AND :%3").arg(column, m_firstName, m_lastName);
}

bool PeriodFilter::set(platform::data::Param &param) const
{
    // Names match in any case, so "dtini" receives the first day too.
    if (param.name.compare(m_firstName, Qt::CaseInsensitive) == 0)
        param.value = m_first;
    else if (param.name.compare(m_lastName, Qt::CaseInsensitive) == 0)
        param.value = m_last;
    else
        return false;
    return true;
}

void PeriodFilter::bind(platform::data::Params &params) const
{
    setDate(params, m_firstName, m_first);
    setDate(params, m_lastName, m_last);
}

} // namespace core
