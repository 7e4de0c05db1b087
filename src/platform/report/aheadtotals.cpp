/*
 * Builds prefix counts and sums over a body's rows, then answers a question about a run of rows by
 * subtracting two entries. workOut fills one set of totals per distinct source and m_of points
 * each variable at its set, so variables with equal sources share one. It must have run for a
 * variable before between can answer for it.
 */
#include "aheadtotals.h"

#include "platform/data/dataset.h"

#include <limits>
#include <stdexcept>

namespace platform::report {

using platform::data::Value;

void AheadTotals::workOut(const std::vector<std::pair<const Component *, AheadSource>> &variables,
    const platform::data::Dataset *dataset, const std::vector<int> &rows)
{
    m_started = true;
    // One set of totals per thing the variables count or sum, among those worked out now.
    const std::size_t first = m_totals.size();
    for (const auto &[variable, source] : variables) {
        // The search starts at the sets of this call, so a later call builds its own and leaves
        // earlier ones as they were.
        std::size_t index = first;
        while (index < m_totals.size() && !(m_totals[index].source == source))
            ++index;
        if (index == m_totals.size())
            m_totals.push_back({ source, {}, {} });
        m_of[variable] = { index, variable->calc };
    }
    const std::size_t count = rows.size();
    for (std::size_t index = first; index < m_totals.size(); ++index) {
        // Entry 0 stays zero, hence one entry more than rows: values 5, null, 7 give counts 0, 1,
        // 1, 2, and between(1, 3) gives 2 - 1 = 1.
        m_totals[index].counts.assign(count + 1, 0);
        if (m_totals[index].source.summing)
            m_totals[index].sums.assign(count + 1, 0);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const int row = rows[i];
        const platform::data::Record *record = dataset && row >= 0 ? &dataset->visibleRecord(row) : nullptr;
        for (std::size_t index = first; index < m_totals.size(); ++index) {
            Totals &totals = m_totals[index];
            qint64 counted = 0;
            qint64 unscaled = 0;
            if (totals.source.kind == AheadSource::Kind::Rows) {
                counted = row >= 0 ? 1 : 0;
            } else if (totals.source.kind == AheadSource::Kind::Field) {
                const Value &value = record->values[std::size_t(totals.source.column)];
                if (!value.isNull()) {
                    counted = 1;
                    if (totals.source.summing)
                        unscaled = value.toDecimal(4).unscaled;
                }
            }
            totals.counts[i + 1] = totals.counts[i] + counted;
            if (totals.source.summing)
                totals.sums[i + 1] = totals.sums[i] + unscaled;
        }
    }
}

std::optional<Accumulator> AheadTotals::between(const Component &variable, int begin, int end) const
{
    const auto found = m_of.find(&variable);
    // A changed calc gives none, which tells the caller to run workOut for the variable again.
    if (found == m_of.end() || found->second.second != variable.calc)
        return std::nullopt;
    const Totals &totals = m_totals[found->second.first];
    Accumulator total;
    total.count = totals.counts[std::size_t(end)] - totals.counts[std::size_t(begin)];
    if (totals.source.summing && total.count > 0) {
        // The running sums may pass the 64-bit range; just the difference for this run has to fit.
        const WideSum sum = totals.sums[std::size_t(end)] - totals.sums[std::size_t(begin)];
        if (sum > std::numeric_limits<qint64>::max() || sum < std::numeric_limits<qint64>::min())
            throw std::overflow_error("decimal value out of range");
        total.sum = platform::data::Decimal { qint64(sum), 4 };
    }
    return total;
}

} // namespace platform::report
