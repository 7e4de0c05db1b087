#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>

namespace platform::data {

// An exact decimal number: unscaled / 10^scale. NUMERIC/DECIMAL columns and currency amounts travel as this,
// never through double.
struct Decimal
{
    qint64 unscaled = 0;
    int scale = 0;

    static constexpr int maxScale = 18;

    // Parses "-1234.5678" or "1234,56" (either decimal separator, no grouping), rounding half away from zero to
    // the given scale. Returns false in ok on anything else or on overflow.
    static Decimal parse(QStringView text, int scale, bool *ok = nullptr);
    static Decimal fromDouble(double value, int scale);

    // Same value at another scale; extra digits are rounded half away from zero.
    Decimal rescaled(int newScale) const;
    double toDouble() const;
    // Plain form with '.' and exactly `scale` decimals: "-1234.50".
    QString toString() const;
    // Plain form without trailing decimal zeros: "1234.5", "12".
    QString toShortString() const;
    bool isZero() const { return unscaled == 0; }

    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a) { return { -a.unscaled, a.scale }; }
    friend std::strong_ordering operator<=>(Decimal a, Decimal b);
    friend bool operator==(Decimal a, Decimal b) { return (a <=> b) == 0; }
};

qint64 powerOfTen(int exponent);

} // namespace platform::data
