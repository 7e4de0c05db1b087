/*
 * Fills a test database with two partnership instruments and their commitments, instalments,
 * payment orders and amendments, then checks the accountability reports and their annexes built
 * from them. The fixture's constructor inserts the rows, and linhas() sets a model's parameters,
 * calls Prepara and turns cdsConv into strings. It leaves the dataset open, so a test can render
 * the printed report from the same data before calling fechaDados. Rows of another database share
 * the instrument, partner and commitment numbers, which makes a query that ignores the DB column
 * visible in the results.
 */
#include "modelos277_fixture.h"

#include "reports/d277/modelos21a33/udmmodelo33_d277.h"
#include "reports/infra/udmdefineassina.h"

#include "core/app/applicationcontext.h"

using namespace reports::d277;

namespace {

// A term of collaboration (instrument 1, type 9) with an organisation whose administrators are a company and a
// person, and a covenant (instrument 2, type 5) with an institute without administrator; database 2 holds a
// commitment of instrument 1 that would change every amount, with its instalment, liquidation and payment order, an
// administrator of the same partner and an amendment of the same instrument number.
class Parcerias : public Modelos277
{
protected:
    Parcerias()
    {
        // Commitment 500 exists as two rows, 30000 and 500, and commitment 501 annuls 2000 of it
        // by naming it in PKEMPA. Its first instalment has two payment orders, 700 and 701, while
        // the second has none, though 5000 of it is paid. The company is linked as administrator
        // ahead of the person, and amendment 2 is inserted ahead of amendment 1, so taking rows in
        // insertion order would give wrong results. These details carry the tests below and should
        // survive any edit.
        installation.load(QStringLiteral(R"(
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, CODTIP) VALUES (-1, 2, 100, 'OUTRA BASE', '01');
INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, TIPO, CONVENIO, CODIF, DATA, VALOR) VALUES (-1, 2, 1, 9, 1, 100, '2024-02-01', 1);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, ELEMENTO) VALUES (-1, 2, 50, 1, '43');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, CONVENIO, DATAE, VADEM, VAPAG) VALUES (-1, 2, 500, 50, 100, '1', '2024-02-10', 99999, 99999);
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP) VALUES (-6, 2, 200, 'ADMINISTRADOR DA OUTRA BASE', '999.999.999-99', '02');
INSERT INTO DESFOR_ADMIN (PK_DESFOR_ADMIN, DB, CODIF, CODIF_ADMIN) VALUES (-3, 2, 100, 200);
INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, VALOR) VALUES (-3, 2, 1, '9', '2024-07-01', '2025-06-30', 99999);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-2, 2, 500, 1, '2024-02-20', 99999);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, VENCI, VADEM, VAPAG) VALUES (-3, 2, 500, 1, 1, '2024-03-01', 99999, 99999);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG) VALUES (-3, 2, 500, 1, 700);
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG) VALUES (-3, 2, 700, 99, '2024-12-31');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP, ENDERECO) VALUES (-2, 1, 100, 'ASSOCIACAO AMIGOS DA MUSICA', '11.222.333/0001-44', '01', 'RUA DAS FLORES, 10');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP) VALUES (-3, 1, 201, 'EMPRESA ADMINISTRADORA', '55.666.777/0001-88', '01');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP) VALUES (-4, 1, 200, 'JOAO DA SILVA', '123.456.789-00', '02');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, CODTIP) VALUES (-5, 1, 300, 'INSTITUTO DO BAIRRO', '22.333.444/0001-55', '01');
INSERT INTO DESFOR_ADMIN (PK_DESFOR_ADMIN, DB, CODIF, CODIF_ADMIN) VALUES (-1, 1, 100, 201);
INSERT INTO DESFOR_ADMIN (PK_DESFOR_ADMIN, DB, CODIF, CODIF_ADMIN) VALUES (-2, 1, 100, 200);
INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, TIPO, CONVENIO, CODIF, ESPECIF, LEGISLACAOTIPO, NUMCONV, DATA, DTVENC, VALOR) VALUES (-2, 1, 1, 9, 1, 100, 'OFICINAS DE MUSICA', '3', '001/2024', '2024-02-01', '2025-01-31', 50000);
INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, TIPO, CONVENIO, CODIF, ESPECIF, LEGISLACAOTIPO, NUMCONV, DATA, DTVENC, VALOR) VALUES (-3, 1, 1, 5, 2, 300, 'REFORMA DA CRECHE', '7', '010/2024', '2024-03-01', '2024-12-31', 80000);
INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, VALOR) VALUES (-1, 1, 1, '2', '2024-09-01', '2025-06-30', 5000);
INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, VALOR) VALUES (-2, 1, 1, '1', '2024-06-01', '2025-03-31', 3000);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, ELEMENTO) VALUES (-2, 1, 50, 1, '43');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, ELEMENTO) VALUES (-3, 1, 51, 1, '41');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, CONVENIO, DATAE, VADEM, VAPAG) VALUES (-2, 1, 500, 50, 100, '1', '2024-02-10', 30000, 20000);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, CONVENIO, DATAE, VADEM, VAPAG) VALUES (2, 1, 500, 50, 100, '1', '2024-02-12', 500, 0);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PKEMPA, FICHA, CODIF, CONVENIO, DATAE, VADEM) VALUES (-3, 1, 501, 500, 50, 100, '1', '2024-11-01', -2000);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, CONVENIO, DATAE, VADEM, VAPAG) VALUES (-4, 1, 502, 51, 300, '2', '2024-03-10', 10000, 0);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM) VALUES (-1, 1, 500, 1, '2024-02-20', 30000);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, VENCI, VADEM, VAPAG) VALUES (-1, 1, 500, 1, 1, '2024-03-01', 15000, 15000);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ, VENCI, VADEM, VAPAG) VALUES (-2, 1, 500, 2, 1, '2024-06-01', 15000, 5000);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG) VALUES (-1, 1, 500, 1, 700);
INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, ORDPG) VALUES (-2, 1, 500, 1, 701);
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG) VALUES (-1, 1, 700, 7, '2024-03-05');
INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, DTPAG) VALUES (-2, 1, 701, 8, '2024-03-20');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-1, 2, 500, 1, '2024-03-05', 99999);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-2, 1, 500, 1, '2024-03-05', 15000);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-3, 1, 500, 2, '2024-03-20', 5000);
COMMIT;
)"));
    }

    // Being a template, it accepts any model that has parametros, Prepara and cdsConv, without
    // asking for a common base. It overwrites the whole of parametros, so a setting made by the
    // caller beforehand is lost. The caller has to call fechaDados afterwards.
    template <typename Modelo> QStringList linhas(Modelo &m, const QStringList &campos, int codEmp = 0)
    {
        m.parametros = parametros(codEmp);
        m.Prepara();
        QStringList result;
        for (m.cdsConv.first(); !m.cdsConv.eof(); m.cdsConv.next()) {
            QStringList l;
            for (const QString &c : campos) {
                const platform::data::Value v = m.cdsConv.fieldValue(c);
                // QString::number writes six significant digits by default, so 30500 stays
                // readable while an amount such as 1234567 would become 1.23457e+06. Larger
                // fixture amounts would need an explicit format. Other kinds use their own text,
                // which gives dates as 2024-03-01 and empty fields as nothing between two bars.
                l.append(v.kind() == platform::data::Value::Kind::Float ? QString::number(v.toDouble()) : v.toString());
            }
            result.append(l.join(u'|'));
        }
        return result;
    }
};

} // namespace

TEST_F(Parcerias, AccountabilityPerPartnerOfEachFamily)
{
    const QStringList campos { u"NOME_ENTIDADE"_qs, u"NOME_FORNEC"_qs, u"RESPONSAVEL_FORNEC"_qs,
        u"CPF_RESPONSAVEL_FORNEC"_qs, u"ESFERA_CONVENIO"_qs, u"EMPENHADO"_qs, u"PAGO"_qs, u"ANULADO"_qs, u"APAGAR"_qs,
        u"VALOR_AUTORIZADO"_qs };
    TdmModelo33_D277 m33(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    // Commitment 500 of two rows (30000 + 500): its annulment and payments counted once.
    EXPECT_EQ(linhas(m33, campos),
        QStringList {
            u"PREFEITURA|ASSOCIACAO AMIGOS DA MUSICA|JOAO DA SILVA|123.456.789-00|Municipal|30500|20000|2000|10500|8500"_qs });
    // The report is rendered while the dataset is still open. The 8.500,00 sought in the text is
    // the authorised amount, in agreement with the printed label (C - D): 10500 - 2000.
    const QString t = texto(m33.Relatorio.render());
    for (const char *s : { "MODELO 30", "Modelo 30 da Deliberação KAVO-QZ nº 277/17", "Organização da Sociedade Civil:",
             "(E) Valor Autorizado para Aplicação no Exercício Seguinte (C - D)", "8.500,00", "RUA DAS FLORES, 10",
             "AUXÍLIOS E SUBVENÇÕES CONCEDIDAS ATRAVÉS DE TERMO DE COLABORAÇÃO/FOMENTO" })
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // The partner of the other database has the same number, 100, so a join without the DB column
    // could bring its name into the report.
    EXPECT_FALSE(t.contains(u"OUTRA BASE"_qs));
    m33.fechaDados();

    TdmModelo35_D277 m35(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    // An instrument without administrator must still give its line, with the name, the document
    // and ESFERA_CONVENIO empty. Nothing was paid or annulled, so the 10000 committed passes
    // unchanged into the last two columns.
    EXPECT_EQ(linhas(m35, campos), QStringList { u"PREFEITURA|INSTITUTO DO BAIRRO||||10000|0|0|10000|10000"_qs });
    const QString t35 = texto(m35.Relatorio.render());
    for (const char *s : { "MODELO 33", "Conveniada:", "Objeto:", "TERMO DE CONVÊNIO" })
        EXPECT_TRUE(t35.contains(QString::fromUtf8(s))) << s << "\n" << t35.toStdString();
    m35.fechaDados();

    TdmModelo33_D277 camara(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    // Both instruments belong to entity 1. For entity 2 the preparation has to succeed with no
    // rows, and closing afterwards must work as usual.
    EXPECT_TRUE(linhas(camara, campos, 2).isEmpty());
    camara.fechaDados();
}

TEST_F(Parcerias, QuadroIOneLinePerInstalmentAndPaymentOrder)
{
    TdmModelo33_QI_D277 m(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    // The first instalment appears once for each of its payment orders, with the order's own date
    // and number but the instalment's full amounts, so the 15000 on the first two lines is the
    // same money and the column must not be summed. The second instalment has no order and keeps
    // its line with both cells empty, although its 5000 counts as paid. Order 700 of the other
    // database, numbered 99, would show as a foreign date and number if it were joined.
    EXPECT_EQ(linhas(m,
                  { u"DATA_PREVISTA"_qs, u"DATA_REPASSE"_qs, u"ORDPGSEQ"_qs, u"VALOR_PREVISTO"_qs,
                      u"VALOR_REPASSADO"_qs, u"RESPONSAVEL_FORNEC"_qs, u"CPF_RESPONSAVEL_FORNEC"_qs }),
        QStringList({ u"2024-03-01|2024-03-05|7|15000|15000|JOAO DA SILVA|123.456.789-00"_qs,
            u"2024-03-01|2024-03-20|8|15000|15000|JOAO DA SILVA|123.456.789-00"_qs,
            u"2024-06-01|||15000|5000|JOAO DA SILVA|123.456.789-00"_qs }));
    const QString t = texto(m.Relatorio.render());
    for (const char *s : { "QUADRO I - MODELO 30", "Data Prevista para o Repasse",
             "Quadro I Modelo 30 da Deliberação KAVO-QZ nº 277/17" })
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    m.fechaDados();
}

TEST_F(Parcerias, QuadroIVTheInstrumentThenItsAmendments)
{
    TdmModelo33_QIV_D277 m(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    // The partner's administrator is the person of this database on every line.
    EXPECT_EQ(
        linhas(
            m, { u"DOCUMENTO"_qs, u"VIGINI"_qs, u"VALOR"_qs, u"RESPONSAVEL_FORNEC"_qs, u"CPF_RESPONSAVEL_FORNEC"_qs }),
        QStringList({ u"Termo de Colaboração/Fomento nº 001/2024|2024-02-01|50000|JOAO DA SILVA|123.456.789-00"_qs,
            u"Aditamento nº 1|2024-06-01|3000|JOAO DA SILVA|123.456.789-00"_qs,
            u"Aditamento nº 2|2024-09-01|5000|JOAO DA SILVA|123.456.789-00"_qs }));
    m.fechaDados();
    TdmModelo35_QIV_D277 outra(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    outra.parametros = parametros(0);
    // Delib is changed after the assignment, which would otherwise overwrite it. For the same
    // reason this part calls Prepara directly instead of going through linhas.
    outra.parametros.Delib = u"OUTRA"_qs;
    outra.Prepara();
    // The covenant has no amendments, so the line of the instrument itself is the only one.
    EXPECT_EQ(outra.cdsConv.recordCount(), 1);
    // With this Delib the headings carry the number 35, whereas the main report of the same
    // family, prepared above with the default parameters, is headed MODELO 33. The 80.000,00 is
    // the value of the covenant, not the 10000 committed under it.
    const QString t = texto(outra.Relatorio.render());
    for (const char *s :
        { "QUADRO IV - MODELO 35", "Quadro IV Modelo 35 da Deliberação KAVO-QZ nº 277/17", "80.000,00" })
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    outra.fechaDados();
}
