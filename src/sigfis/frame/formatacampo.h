#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace sigfis {

// A value a writer cannot convert ("D" with no date, "V" with no number, an organ that is no whole number).
class ConversionError : public std::invalid_argument
{
public:
    explicit ConversionError(const QString &message)
        : std::invalid_argument(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Element values of the court files from column texts as read (decimal comma, dates dd/mm/yyyy):
//   "I", "N"  codes: blanks and . / x X - removed, cut and zero-filled on the left to Tamanho
//   "SR"      codes: the same removals and cut, blank-filled on the right to Tamanho
//   "S"       fixed width: blank-filled on the right, cut to Tamanho
//   "C"       fixed-width text without accents, line breaks and "&"
//   "NDIR"    "." and "," removed, "0" appended up to Tamanho
//   "D"       dd/mm/yyyy to YYYY-MM-DD; blank gives empty
//   "V"       amount with two decimals and a decimal point; empty counts as 0; Tamanho unused
//   "V5"      ten integer digits, a point and up to five decimals; Tamanho unused
// Another Tipo returns the value unchanged. Throws ConversionError for "D" and "V" values that do not convert.
// "V" rounds once to two decimals in the 2026 layout; the 2024 layout rounds to four decimals first, so 1,23499
// gives 1.23 once and 1.24 through four places.
enum class ValueRounding { once, throughFourPlaces };
QString FormataCampo(
    const QString &Tipo, const QString &Valor, int Tamanho, ValueRounding rounding = ValueRounding::once);

// A text without its first line: the other lines' bytes unchanged, each ending with CR LF (a line ends at CR LF, a
// lone CR or a lone LF). A text of one line becomes empty.
QByteArray withoutFirstLine(QByteArray content);
// withoutFirstLine over a text that comes in pieces: what each piece gives, then what the end gives, make the text
// that withoutFirstLine makes of the whole.
class SemPrimeiraLinha
{
public:
    QByteArray parte(const QByteArray &bytes);
    QByteArray fim();
    // The line breaks written so far, each a CR LF.
    qsizetype quebras() const { return m_quebras; }

private:
    qsizetype m_quebras = 0;
    bool m_primeiraLinha = true;
    bool m_aposCr = false; // the piece before ended with CR: an LF that follows ends no other line
    bool m_linhaAberta = false; // characters after the last line break
};

// Rewrites a text file without its first line (withoutFirstLine), in one operation.
void RemovePrimeiraLinha(const QString &Arquivo);

} // namespace sigfis
