#pragma once

#include "layout.h"

#include "platform/data/decimal.h"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::data {
class Dataset;
} // namespace platform::data

// The totals that look-ahead variables print before the rows they count (an internal part of the report engine).
namespace platform::report {

// What a variable has counted and summed over the rows it covers.
struct Accumulator
{
    platform::data::Decimal sum;
    qint64 count = 0;
};

// What a look-ahead variable counts or sums over a body's rows: rows without a value count nothing, a variable
// without a field counts rows, one of another pipeline has no rows there to look at.
struct AheadSource
{
    enum class Kind { Nothing, Rows, Field } kind = Kind::Nothing;
    int column = -1; // of the body's dataset, for Field
    bool summing = false;

    bool operator==(const AheadSource &) const = default;
};

// The running counts and sums of a body's look-ahead variables over the rows before each index of its rows,
// worked out in one pass, so that the totals of any run of rows are a difference.
class AheadTotals
{
public:
    // Whether anything has been worked out yet.
    bool started() const { return m_started; }

    // Works out the totals of the variables' sources in one pass over `rows` (visible rows of `dataset`; -1 for a
    // body without a pipeline, which counts no row). Variables worked out before keep their totals.
    void workOut(const std::vector<std::pair<const Component *, AheadSource>> &variables,
        const platform::data::Dataset *dataset, const std::vector<int> &rows);

    // What `variable` counts and sums over the rows at indexes begin..end-1; none when it was not worked out for
    // its present calculation (a hook may change it).
    std::optional<Accumulator> between(const Component &variable, int begin, int end) const;

private:
    __extension__ typedef __int128 WideSum; // sums of many rows' values before they are cut to one range

    struct Totals
    {
        AheadSource source;
        std::vector<qint64> counts;
        std::vector<WideSum> sums; // unscaled at four decimals; empty unless summing
    };

    std::vector<Totals> m_totals;
    std::unordered_map<const Component *, std::pair<std::size_t, CalcType>> m_of; // index in m_totals, and the calc
    bool m_started = false;
};

} // namespace platform::report
