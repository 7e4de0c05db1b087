/*
 * Checks fixed-width text records at two levels: first how one field is cut, padded and cleaned
 * according to its kind, then how fields are joined into a record. Bad data and a bad table are
 * kept apart: an unreadable amount is reported and the record is still built, while a table whose
 * positions or total do not add up throws.
 */
#include "sigfis/txt2019/registrotxt.h"

#include <gtest/gtest.h>

using namespace sigfis::txt2019;

TEST(RegistroTxt, FieldKinds)
{
    struct Caso
    {
        TipoCampo tipo;
        int largura;
        const char *valor;
        const char *esperado;
        bool valido = true;
    };
    // Texto drops quotes, slashes and hyphens, then squeezes blanks, so "y - z" ends as "Y Z".
    // Numero keeps leading zeros and pads with blanks on the left, but cuts on the right: 123456
    // in four places gives 1234. Valor is in cents, 0,005 rounds up to 1, and a minus sign takes
    // the first place. An impossible date gives blanks and still counts as valid; "abc" as an
    // amount does not.
    const Caso casos[] = {
        { TipoCampo::Texto, 12, "Ação 'x'/y - z  w", "ACAO XY Z W " },
        { TipoCampo::Texto, 4, "  abcdef", "ABCD" },
        { TipoCampo::Numero, 6, "02.01-3", " 02013" },
        { TipoCampo::Numero, 4, "123456", "1234" },
        { TipoCampo::Numero, 3, "", "   " },
        { TipoCampo::Valor, 16, "1234,5", "0000000000123450" },
        { TipoCampo::Valor, 16, "-50", "-000000000005000" },
        { TipoCampo::Valor, 8, "0,005", "00000001" },
        { TipoCampo::Valor, 8, "", "00000000" },
        { TipoCampo::Valor, 8, "abc", "00000000", false },
        { TipoCampo::Data, 8, "05/03/2026", "05032026" },
        { TipoCampo::Data, 8, "05/03/2026 10:20:00", "05032026" },
        { TipoCampo::Data, 8, "", "        " },
        { TipoCampo::Data, 8, "30/12/1899", "        " },
        { TipoCampo::Data, 8, "31/02/2026", "        " },
        { TipoCampo::Data, 8, " 01/12/0999", "01120999" },
        { TipoCampo::Constante, 3, "N", "N  " },
        { TipoCampo::Bruto, 5, "a-b'c/def", "a-b'c" },
        // Line breaks become blanks before the cut: a record never spans two lines.
        { TipoCampo::Texto, 10, "Casa\r\nNova\nX", "CASA NOVA " },
        { TipoCampo::Bruto, 8, "Forn\r\nLtda", "Forn  Lt" },
        { TipoCampo::Constante, 4, "a\nb", "a b " },
        { TipoCampo::Branco, 3, "x", "   " },
    };
    for (const Caso &caso : casos) {
        // Set afresh for each row, so that one invalid value cannot affect the next.
        bool valido = true;
        const QString texto = formataCampoTxt({ 1, caso.largura, caso.tipo, QString::fromUtf8(caso.valor) }, &valido);
        EXPECT_EQ(texto, QString::fromUtf8(caso.esperado)) << caso.valor;
        EXPECT_EQ(valido, caso.valido) << caso.valor;
    }
}

TEST(RegistroTxt, RecordFollowsItsTable)
{
    const RegistroTxt registro = montaRegistro(10,
        { { 1, 4, TipoCampo::Numero, QStringLiteral("12") }, { 5, 2, TipoCampo::Branco },
            { 7, 4, TipoCampo::Valor, QStringLiteral("x") } });
    EXPECT_EQ(registro.texto, QStringLiteral("  12  0000"));
    // The report gives the field's start position and the raw value, while the record itself holds
    // zeros there.
    EXPECT_EQ(registro.valoresInvalidos, QStringList { QStringLiteral("7: x") });

    // A position that does not follow, or a total other than the record's, is a fault of the table.
    EXPECT_THROW(montaRegistro(6, { { 1, 4, TipoCampo::Numero }, { 6, 2, TipoCampo::Branco } }), std::logic_error);
    // Here the positions follow on, but the widths add up to 6 against a total of 7. In the case
    // above the total is right and the second field starts at 6 instead of 5.
    EXPECT_THROW(montaRegistro(7, { { 1, 4, TipoCampo::Numero }, { 5, 2, TipoCampo::Branco } }), std::logic_error);
}
