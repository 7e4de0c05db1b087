/*
 * Generates the monthly text files on bids and waivers from a small set of database rows and
 * compares each file, character for character, with records assembled from the expected fields.
 * The fixture loads the shared SQL before each test; a test may then add rows or widen columns,
 * runs geraTxt for one month, and only after that reads the files, the error list and the status.
 * The data is full of near-duplicates: rows of database 2 or of entity 2 share their keys with
 * entity 1's rows in database 1, so a lookup that forgets one of the two conditions brings a
 * foreign value or an extra record into the output. A row added to the shared SQL can therefore
 * change what several tests expect.
 */
#include "campos.h"
#include "txtteste.h"

namespace {

// Bid 1 (global price, closed in February, homologated in March), bid 2 (a modality and criterion without court
// code, March), a waiver bid, a registered waiver and a waived commitment (with a second row, an annulment, which is
// no waiver), all of entity 1 in database 1; database 2 has a look-alike bid, registered waiver and waived
// commitment first. Last, bid 5 of entity 2 (its cost centre CC2 is entity 1's in database 2, where its item is in
// CC1), the ficha of bid 3's item, and database 2's look-alikes of bid 1's publication, participant, final price,
// lot and released price request, and of supplier 20.
const char *const licitacoes = R"(
UPDATE TABEMPRESA SET CPF_AUTORID = '123.456.789-09' WHERE EMPRESA = 1 AND DB = 1;
INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, EMPRESA) VALUES (1, 2, 'CC1', '01', 1);
INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, EMPRESA) VALUES (2, 1, 'CC1', '01', 1);
INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, EMPRESA) VALUES (3, 1, 'CC2', '01', 2);
-- Database 2's supplier 10 first, with a trade name (the press of bid 1's publication) of its own.
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, NOMFOR_FANT) VALUES (3, 2, 10, 'OUTRA BASE', '11.222.333/0001-81', 'GAZETA DA OUTRA BASE');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, NOMFOR_FANT) VALUES (1, 1, 10, 'ALFA LTDA', '11.222.333/0001-81', 'DIARIO OFICIAL DO MUNICIPIO');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, NOMFOR_FANT) VALUES (2, 1, 20, 'BETA', '123', NULL);
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, UNID1) VALUES (1, 1, 'P1', 'Papel A4', 'CX');
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, UNID1) VALUES (2, 1, 'P2', 'Caneta', 'UN');
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, UNID1) VALUES (3, 2, 'P1', 'Outra', 'UN');

INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DISCR7, DATAE, DTENC, DTADJ, DTHOM, EMPRESA)
VALUES (1, 2, 1, '999/2026', 'PP01', 'Menor Preco Global', '05.02.2026', '20.02.2026', '21.02.2026', '03.03.2026', 1);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, PROCESSO, MODLIC, DISCR7, DISCR, NUMPRO, MASCMOD, COMP, DATAE, DTENC, DTADJ, DTHOM, DTREAL, EMPRESA)
VALUES (2, 1, 1, '001/2026', '10.200/2026', 'PP01', 'Menor Preco Global', 'Aquisição de' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'material', 'P1', 'PP 001/2026', 4, '05.02.2026', '20.02.2026', '21.02.2026', '03.03.2026', '25.02.2026', 1);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DISCR7, DATAE, DTENC, DTADJ, DTHOM, EMPRESA)
VALUES (3, 1, 2, '002/2026', 'XX99', 'Outro', '01.03.2026', '10.03.2026', '11.03.2026', '15.03.2026', 1);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, PROCESSO, MODLIC, INCISO_KAVO, DISCR, VALOR, DATAE, DTENC, DTADJ, DTREAL, EMPRESA)
VALUES (4, 1, 3, '003/2026', '10.300/2026', 'DIS1', '02 - DISPENSAVEL, ART. 24, INCISO II', 'Serviço', 1500, '01.02.2026', '15.02.2026', '16.02.2026', '20.02.2026', 1);

INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, VATO1, QUAN1, CODCCUSTO, ULT_SESSAO) VALUES (1, 2, 1, 'P1', 10, 3, 1, 'C', 1, 1, 'CC1', 1);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, VATO1, QUAN1, CODCCUSTO, ULT_SESSAO) VALUES (2, 1, 1, 'P1', 10, 3, 1, 'C', 100, 10, 'CC1', 1);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, VATO1, QUAN1, CODCCUSTO, ULT_SESSAO) VALUES (3, 1, 1, 'P2', 20, 4, 2, NULL, 0, 5, 'CC1', 1);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, VATO1, QUAN1, CODCCUSTO, ULT_SESSAO) VALUES (4, 1, 1, 'P1', 10, 3, 1, 'C', 100, 10, 'CC2', 1);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, VATO1, QUAN1, CODCCUSTO, ULT_SESSAO) VALUES (5, 1, 2, 'P1', 10, 1, 1, 'C', 10, 1, 'CC1', 1);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, VATO1, QUAN1, CODCCUSTO, ULT_SESSAO) VALUES (6, 1, 3, 'P1', 10, 1, 1, 'C', 10, 1, 'CC1', 1);
INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ULT_SESSAO, CODIF, ITEMP, VAUNF) VALUES (1, 1, 1, 1, 10, 3, 12.3456);
INSERT INTO PUBLICLIC (PK_PUBLICLIC, DB, NUMLIC, DTPUB, TIPOPUBL, CODIF) VALUES (1, 1, 1, '06.02.2026', 'Diário Oficial', 10);
INSERT INTO PUBLICLIC (PK_PUBLICLIC, DB, NUMLIC, DTPUB, TIPOPUBL, CODIF) VALUES (2, 1, 1, '07.02.2026', 'Jornal', NULL);
INSERT INTO CADPROLIC (PK_CADPROLIC, DB, NUMLIC, TIPOEXECUCAO) VALUES (1, 1, 1, 'Contratação Integrada (RDC)');
INSERT INTO PARECERLIC (PK_PARECERLIC, DB, NUMLIC, PARECER) VALUES (1, 1, 1, 'J');
INSERT INTO CADORC (PK_CADORC, DB, ID_CADORC, NUMLIC, LIBERADO_TELA) VALUES (1, 1, 1, 1, 'L');
INSERT INTO ICADORC (PK_ICADORC, DB, ID_CADORC, ITEM, CODCCUSTO) VALUES (1, 1, 1, 1, 'CC1');
INSERT INTO ICADORC (PK_ICADORC, DB, ID_CADORC, ITEM, CODCCUSTO) VALUES (2, 1, 1, 2, 'CC1');
INSERT INTO ICADORC_COT (PK_ICADORC_COT, DB, ID_CADORC, ITEM, VALTOT, FLG_ACEITO) VALUES (1, 1, 1, 1, 300, 'S');
INSERT INTO ICADORC_COT (PK_ICADORC_COT, DB, ID_CADORC, ITEM, VALTOT, FLG_ACEITO) VALUES (2, 1, 1, 1, 50, 'N');
INSERT INTO ICADORC_COT (PK_ICADORC_COT, DB, ID_CADORC, ITEM, VALTOT, FLG_ACEITO) VALUES (3, 1, 1, 2, 200, NULL);
INSERT INTO PROLIC (PK_PROLIC, DB, NUMLIC, CODIF, NOME, STATUS) VALUES (1, 1, 1, 10, 'ALFA LTDA', 'A');
INSERT INTO PROLIC (PK_PROLIC, DB, NUMLIC, CODIF, NOME, STATUS) VALUES (2, 1, 1, 20, 'BETA', 'I');

INSERT INTO DISPINEX (PK_DISPINEX, DB, CODIGO, NUMDISP, DT_PUBL, BALSE_LEGAL, VEIC_PUBL, CPF_RESP, MODALIDADE, OBJETO, VALOR, DT_RETIF, DT_INICIO, EMPRESA)
VALUES (9, 2, 1, '994/2026', '10.02.2026', '28 - INEXIGIVEL, ART. 25', 'Outra', '999', '06 - Inexigibilidade', 'Outra base', 9, NULL, '12.02.2026', 1);
INSERT INTO PARTDISP (PK_PARTDISP, DB, CODIGO, CODIF) VALUES (9, 2, 1, 10);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (9, 2, 2, 1, 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PROC, CODIF, INCISO, LICIT, PRODU, VADEM, DATAE, FICHA)
VALUES (9, 2, 1, '995/2026', 10, '24I', 'DISPENSA', 'Outra base', 999, '18.02.2026', 2);
INSERT INTO DISPINEX (PK_DISPINEX, DB, CODIGO, NUMDISP, DT_PUBL, BALSE_LEGAL, VEIC_PUBL, CPF_RESP, MODALIDADE, OBJETO, VALOR, DT_RETIF, DT_INICIO, EMPRESA)
VALUES (1, 1, 1, '004/2026', '10.02.2026', '28 - INEXIGIVEL, ART. 25', 'Mural', '111', '06 - Inexigibilidade', 'Show', 800, NULL, '12.02.2026', 1);
INSERT INTO PARTDISP (PK_PARTDISP, DB, CODIGO, CODIF) VALUES (1, 1, 1, 20);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (1, 1, 2, 1, 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PROC, CODIF, INCISO, LICIT, PRODU, VADEM, DATAE, FICHA)
VALUES (1, 1, 1, '005/2026', 10, '24I', 'DISPENSA', 'Peças', 300, '18.02.2026', 2);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PROC, CODIF, INCISO, LICIT, PRODU, VADEM, DATAE, FICHA)
VALUES (3, 1, 1, '005/2026', 10, '24I', 'DISPENSA', 'Peças', -50, '20.02.2026', 2);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, PROC, CODIF, INCISO, LICIT, PRODU, VADEM, DATAE, FICHA)
VALUES (2, 1, 2, '006/2026', 10, '24I', 'DISPENSA', 'Anulação', -10, '18.02.2026', 2);

INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, EMPRESA) VALUES (11, 2, 'CC2', '01', 1);
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, NOMFOR_FANT) VALUES (11, 2, 20, 'OUTRA BASE', '99.999.999/0001-99', NULL);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DISCR7, DATAE, DTENC, DTADJ, DTHOM, EMPRESA)
VALUES (11, 1, 5, '007/2026', 'PP01', 'Menor Preco Unitario', '05.02.2026', '20.02.2026', '21.02.2026', '03.03.2026', 2);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, VATO1, QUAN1, CODCCUSTO, ULT_SESSAO) VALUES (11, 2, 5, 'P1', 10, 1, 1, 'C', 1, 1, 'CC1', 1);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, VATO1, QUAN1, CODCCUSTO, ULT_SESSAO) VALUES (12, 1, 5, 'P1', 10, 1, 1, 'C', 100, 10, 'CC2', 1);
INSERT INTO PUBLICLIC (PK_PUBLICLIC, DB, NUMLIC, DTPUB, TIPOPUBL, CODIF) VALUES (11, 1, 5, '06.02.2026', 'Jornal', NULL);
INSERT INTO PROLIC (PK_PROLIC, DB, NUMLIC, CODIF, NOME, STATUS) VALUES (11, 1, 5, 10, 'ALFA LTDA', 'A');
INSERT INTO PUBLICLIC (PK_PUBLICLIC, DB, NUMLIC, DTPUB, TIPOPUBL, CODIF) VALUES (12, 2, 1, '06.02.2026', 'OUTRA BASE', NULL);
INSERT INTO PROLIC (PK_PROLIC, DB, NUMLIC, CODIF, NOME, STATUS) VALUES (12, 2, 1, 10, 'OUTRA BASE', 'A');
INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ULT_SESSAO, CODIF, ITEMP, VAUNF) VALUES (12, 2, 1, 1, 10, 3, 99);
INSERT INTO CADLOTELIC (PK_CADLOTELIC, DB, NUMLIC, LOTELIC, DESCR) VALUES (12, 2, 1, '00000003', 'OUTRA BASE');
INSERT INTO CADORC (PK_CADORC, DB, ID_CADORC, NUMLIC, LIBERADO_TELA) VALUES (12, 2, 1, 1, 'L');
INSERT INTO ICADORC (PK_ICADORC, DB, ID_CADORC, ITEM, CODCCUSTO) VALUES (12, 2, 1, 1, 'CC1');
INSERT INTO ICADORC_COT (PK_ICADORC_COT, DB, ID_CADORC, ITEM, VALTOT, FLG_ACEITO) VALUES (12, 2, 1, 1, 999, 'S');
UPDATE CADPRO SET FICHA = 3 WHERE PK_CADPRO = 6;
-- An item of bid 1 from supplier 30 whose product only database 2's catalogue holds: no file of database 1 lists it.
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, UNID1) VALUES (4, 2, 'P9', 'Outra', 'UN');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF, NOMFOR_FANT) VALUES (4, 1, 30, 'GAMA', '11.444.777/0001-61', NULL);
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, VATO1, QUAN1, CODCCUSTO, ULT_SESSAO) VALUES (7, 1, 1, 'P9', 30, 5, 1, 'C', 1, 1, 'CC1', 1);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (11, 2, 3, 2, 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (12, 1, 3, 1, 'N');
COMMIT;
)";

// The number that opens the bid records is PROCLIC, not PROCESSO: bid 1 gives "001/2026", although
// its PROCESSO is "10.200/2026". The waiver file gives the same number a field of 16 instead of
// 36, so these two constants don't fit there.
const QString lic1 = e(QStringLiteral("001/2026"), 36);
// The waiver bid closed in February is a bid of these files too.
const QString lic3 = e(QStringLiteral("003/2026"), 36);

} // namespace

// Gives the tests below one common set of rows. Expected records and error entries are compared as
// whole lists, so the load counts on a database that doesn't hold these rows yet; a second copy
// would add records.
class Licitacao2019 : public TxtTeste
{
protected:
    // Runs before each test of the fixture, so changes that a test makes to the data come on top
    // of the shared rows and never before them.
    void SetUp() override
    {
        // The base set-up has to come first, since the load needs what it prepares. A fatal
        // assertion in it only leaves that function, not this one, hence the check that follows:
        // without it the load would run on a half-prepared fixture and hide the first failure
        // behind others.
        TxtTeste::SetUp();
        if (HasFatalFailure())
            return;
        // The SQL is a narrow literal with accented text such as "Aquisição" and "Diário Oficial",
        // so it is decoded as UTF-8. Another decoding would change the stored text and with it the
        // expected fields.
        carrega(QString::fromUtf8(licitacoes));
    }
    // Reads a generated file of the February folder. It generates nothing itself, so geraTxt must
    // have run for the same month before.
    QString fevereiro(const char *arquivo)
    {
        return txt(QStringLiteral("02 - Fevereiro"), QString::fromLatin1(arquivo));
    }
};

// The closing date DTENC picks the bids here: bid 1 (20.02) and waiver bid 3 (15.02) are in, bid 2
// (10.03) is out. Bid 5 also closes on 20.02 but belongs to entity 2, so a record with "007/2026"
// in one of these files would mean that the entity was not checked.
TEST_F(Licitacao2019, FilesOfTheClosingMonth)
{
    // LICITACA.TXT is requested along with the others on purpose: its absence afterwards shows
    // that the homologation month, not the request, decides whether the file is written.
    geraTxt(QStringLiteral("02 - Fevereiro"),
        { QStringLiteral("LICITACA.TXT"), QStringLiteral("CONVLICT.TXT"), QStringLiteral("PUBLIC.TXT"),
            QStringLiteral("ITEMLIC.TXT"), QStringLiteral("PARTLIC.TXT"), QStringLiteral("COTACAO.TXT") });

    // Homologated in March: not in February's bid file.
    EXPECT_FALSE(existeTxt(QStringLiteral("02 - Fevereiro"), QStringLiteral("Licitaca.txt")));
    // One record per bid and supplier. Item 3 of bid 1 is stored twice for supplier 10, under CC1
    // and CC2, yet ALFA appears once. The digit before the tax number is 2 for the 14-digit number
    // and 1 for "123". The date is that of bid 1's first publication, 06.02 and not 07.02; bid 3
    // has no publication in database 1 and so no date.
    EXPECT_EQ(fevereiro("ConvLict.txt"),
        registros({
            lic1 + QStringLiteral("10012") + QStringLiteral("11222333000181") + e(QStringLiteral("ALFA LTDA"), 50)
                + QStringLiteral("06022026202602"),
            lic1 + QStringLiteral("10011") + e(QStringLiteral("123"), 14) + e(QStringLiteral("BETA"), 50)
                + QStringLiteral("06022026202602"),
            lic3 + QStringLiteral("10012") + QStringLiteral("11222333000181") + e(QStringLiteral("ALFA LTDA"), 50)
                + b(8) + QStringLiteral("202602"),
        }));
    // Both publications of bid 1 are listed and numbered from 1 in date order. The medium comes
    // from TIPOPUBL in capitals without accents, "Diário Oficial" becoming "DIARIO OFICIAL"; the
    // trade name of supplier 10, which the bid file uses for the press, has no part here.
    EXPECT_EQ(fevereiro("PubLic.txt"),
        registros({
            lic1 + QStringLiteral("100106022026     1") + e(QStringLiteral("DIARIO OFICIAL"), 50)
                + QStringLiteral("202602"),
            lic1 + QStringLiteral("100107022026     2") + e(QStringLiteral("JORNAL"), 50) + QStringLiteral("202602"),
        }));
    // A global-price bid: one record per lot, "LOTE" and its number without lot description, quantity 1.
    EXPECT_EQ(fevereiro("ItemLic.txt"),
        registros({
            QStringLiteral("1001") + lic1 + QStringLiteral("     3") + e(QStringLiteral("LOTE 3"), 60)
                + QStringLiteral("20022026") + QStringLiteral("0000000000000100") + QStringLiteral("202602") + b(3),
            QStringLiteral("1001") + lic3 + QStringLiteral("     1") + e(QStringLiteral("PAPEL A4"), 60)
                + QStringLiteral("15022026") + QStringLiteral("0000000000000100") + QStringLiteral("202602CX "),
        }));
    EXPECT_EQ(fevereiro("PartLic.txt"),
        registros({
            lic1 + QStringLiteral("10012") + QStringLiteral("112223330001813") + e(QStringLiteral("ALFA LTDA"), 50)
                + b(14) + QStringLiteral("202602S"),
            lic1 + QStringLiteral("10011") + e(QStringLiteral("123"), 14) + QStringLiteral("3")
                + e(QStringLiteral("BETA"), 50) + b(14) + QStringLiteral("202602N"),
        }));
    // The price is the final one of CADPRO_FINAL, rounded to two decimals and written without a
    // separator: 12.3456 becomes 12.35 and then 1235. Supplier 20 of bid 1 and supplier 10 of bid
    // 3 have no row there, so their item number and price are both 0, even though bid 3's item
    // carries a VATO1 of 10. Database 2's price of 99 for the same bid, supplier and item must not
    // show up.
    EXPECT_EQ(fevereiro("Cotacao.txt"),
        registros({
            lic1 + QStringLiteral("1001") + QStringLiteral("11222333000181") + QStringLiteral("     3") + b(32)
                + QStringLiteral("1202602") + QStringLiteral("0000000000001235"),
            lic1 + QStringLiteral("1001") + e(QStringLiteral("123"), 14) + QStringLiteral("     0") + b(32)
                + QStringLiteral("2202602") + QStringLiteral("0000000000000000"),
            lic3 + QStringLiteral("1001") + QStringLiteral("11222333000181") + QStringLiteral("     0") + b(32)
                + QStringLiteral("1202602") + QStringLiteral("0000000000000000"),
        }));
    // The supplier's invalid tax number: status 2 for the guests' file, status 1 kept for the participants' file.
    EXPECT_EQ(errosTxt(),
        (QStringList { QStringLiteral("19 | ConvLict.txt | 20 | CPF/CNPJ INVALIDO (COD. 20)"),
            QStringLiteral("45 | PartLic.txt | 20 | CPF/CNPJ INVALIDO (COD. 20)") }));
    // The figures after the name are the status 2, the three records written and the one with an
    // error. BETA's record counts among the three, as an invalid tax number is reported but does
    // not drop the record.
    EXPECT_TRUE(statusTxt().contains(QStringLiteral("ConvLict.txt 2 3 1 REGISTROS COM ERROS!")));
    // Status 1 and two records, although the error list has an entry for this file as well.
    // Whoever changes how errors set the status must keep this difference between the two files.
    EXPECT_TRUE(statusTxt().contains(QStringLiteral("PartLic.txt 1 2")));
}

// Here the homologation date DTHOM picks the bids: 03.03 for bid 1 and 15.03 for bid 2. The month
// inside each record is still that of the closing, so bid 1 carries 202602 in the March file and
// bid 2 carries 202603. Waiver bid 3 has no DTHOM and is not listed; bid 5 was homologated on
// 03.03 too, but for entity 2.
TEST_F(Licitacao2019, BidsOfTheHomologationMonth)
{
    // Worked value for bid 1: the quotation of 300 is accepted and the one of 200 has no flag, so
    // both count, while the 50 flagged N does not. That makes 500.00, written as 50000 in cents;
    // database 2's 999 would show at once. The line break in the object is dropped without a
    // blank, which gives "dematerial". Bid 2 has no COMP, regime or opinion, and gets a blank, 9
    // and 2 where bid 1 has 2, 1 and 1.
    geraTxt(QStringLiteral("03 - Março"), { QStringLiteral("LICITACA.TXT") });
    // Bid 1: the regime "Contratação Integrada (RDC)" is written as "1", a prior opinion "J" as "1", COMP 4 as "2";
    // the value adds the accepted quotations of the released request. Bid 2: blank codes and two entries.
    EXPECT_EQ(txt(QStringLiteral("03 - Março"), QStringLiteral("Licitaca.txt")),
        registros({
            QStringLiteral("1001") + lic1 + QStringLiteral("06022026") + b(8)
                + e(QStringLiteral("DIARIO OFICIAL DO MUNICIPIO"), 40) + b(50)
                + e(QStringLiteral("Aquisição dematerial"), 300) + b(16) + QStringLiteral("14") + b(18)
                + e(QStringLiteral("PP 001/2026"), 16) + QStringLiteral("202602") + QStringLiteral("0000000000050000")
                + QStringLiteral("211") + b(16) + QStringLiteral("03032026") + b(50) + QStringLiteral("250220262"),
            QStringLiteral("1001") + e(QStringLiteral("002/2026"), 36) + b(8 + 8 + 40 + 50 + 300 + 16 + 2 + 18 + 16)
                + QStringLiteral("202603") + QStringLiteral("0000000000000000") + QStringLiteral(" 92") + b(16)
                + QStringLiteral("15032026") + b(50 + 8) + QStringLiteral("1"),
        }));
    // A modality or criterion without a code does not keep the bid out of the file: the record is
    // written with blanks, and each problem gets an entry of its own that quotes the stored value,
    // XX99 and Outro. The modality's entry comes before the criterion's.
    EXPECT_EQ(errosTxt(),
        (QStringList { QStringLiteral("0 | Licitaca.txt | 002/2026 | MODALIDADE SEM CODIGO DO SIGFIS (XX99)"),
            QStringLiteral("0 | Licitaca.txt | 002/2026 | CRITERIO DE JULGAMENTO SEM CODIGO DO SIGFIS (Outro)") }));
}

// Three sources feed this one file, in this order: waiver bids (CADLIC), waived commitments
// (DESPES) and registered waivers (DISPINEX). The three cases have February dates: bid 3 closed on
// 15.02, the commitment is of 18.02 and the registered waiver was published on 10.02. Bid 3 has no
// publication in database 1, so its date and medium must stay blank; the publication added below
// for database 2 would fill them if the database were not compared.
TEST_F(Licitacao2019, Waivers)
{
    // Database 2's look-alikes of the waiver bid, its item and publication, and the registered waiver's supplier.
    carrega(QStringLiteral(R"(
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, PROCESSO, MODLIC, INCISO_KAVO, DISCR, VALOR, DATAE, DTENC, DTADJ, DTREAL, EMPRESA)
VALUES (901, 2, 3, '993/2026', '99.300/2026', 'DIS1', '02 - DISPENSAVEL, ART. 24, INCISO II', 'Outra base', 9, '01.02.2026', '15.02.2026', '16.02.2026', '20.02.2026', 1);
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (901, 2, 20, 'OUTRA BASE', '99.999.999/0001-91');
INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CADPRO, CODIF, ITEMP, SUBEM, STATUS, VATO1, QUAN1, CODCCUSTO, ULT_SESSAO) VALUES (901, 2, 3, 'P1', 10, 1, 1, 'C', 9, 1, 'CC1', 1);
INSERT INTO PUBLICLIC (PK_PUBLICLIC, DB, NUMLIC, DTPUB, TIPOPUBL) VALUES (901, 2, 3, '09.02.2026', 'OUTRA BASE');
COMMIT;
)"));
    // The extra rows must be committed before this call for the look-alikes to take part in the
    // run.
    geraTxt(QStringLiteral("02 - Fevereiro"), { QStringLiteral("DISPENSA.TXT") });

    // The responsible person of the waiver bid and of the commitment is the entity's CPF_AUTORID,
    // 123.456.789-09, reduced to its digits. The group is written twice in a row in each record. A
    // registered waiver takes its own CPF_RESP, here 111, and so can't use this constant.
    const QString responsavel = e(QStringLiteral("12345678909"), 14) + QStringLiteral("010120251 ");
    // The digit that follows the supplier's name in all three records, whatever their source.
    const QString fim = QStringLiteral("5");
    // Amounts are in cents and come from a different column in each source. The waiver bid uses
    // its VALOR, 1500, and not the 10 of its item. The commitment uses the 300 of its first row:
    // the second row of the same commitment, -50, neither lowers it to 250 nor adds a record, and
    // the annulment 006/2026 has no record at all. The digit after 202602 is 5 for the first two
    // and 6 for the registered waiver, whose modality begins with 06.
    EXPECT_EQ(fevereiro("Dispensa.TXT"),
        registros({
            // A waiver bid without commitment: the code "02" of its inciso gives "24II".
            QStringLiteral("1001") + e(QStringLiteral("003/2026"), 16) + b(8) + QStringLiteral("11222333000181")
                + b(120) + responsavel + responsavel + b(2) + e(QStringLiteral("SERVICO"), 100)
                + QStringLiteral("0000000000150000") + e(QStringLiteral("24II"), 16) + b(30)
                + QStringLiteral("2026025 ") + e(QStringLiteral("ALFA LTDA"), 50) + fim
                + QStringLiteral("20022026200220262"),
            // A waived commitment with inciso 24I: its date as publication date, its inciso as the basis.
            QStringLiteral("1001") + e(QStringLiteral("005/2026"), 16) + QStringLiteral("18022026")
                + QStringLiteral("11222333000181") + b(120) + responsavel + responsavel + b(2)
                + e(QStringLiteral("PECAS"), 100) + QStringLiteral("0000000000030000") + e(QStringLiteral("24I"), 16)
                + b(30) + QStringLiteral("2026025 ") + e(QStringLiteral("ALFA LTDA"), 50) + fim
                + QStringLiteral("18022026180220262"),
            // A registered waiver: code "28" gives "25", "06 - Inexigibilidade" gives 6.
            QStringLiteral("1001") + e(QStringLiteral("004/2026"), 16) + QStringLiteral("10022026")
                + e(QStringLiteral("123"), 14) + e(QStringLiteral("Mural"), 120) + e(QStringLiteral("111"), 14)
                + QStringLiteral("010120251 ") + e(QStringLiteral("111"), 14) + QStringLiteral("010120251 ") + b(2)
                + e(QStringLiteral("SHOW"), 100) + QStringLiteral("0000000000080000") + e(QStringLiteral("25"), 16)
                + b(30) + QStringLiteral("2026026 ") + e(QStringLiteral("BETA"), 50) + fim + b(16)
                + QStringLiteral("1"),
        }));
    // Supplier and responsible both invalid: two entries, the responsible's naming its own tax number.
    EXPECT_EQ(errosTxt(),
        (QStringList { QStringLiteral("19 | Dispensa.TXT | 004/2026 | CPF/CNPJ INVALIDO (COD. 20)"),
            QStringLiteral("19 | Dispensa.TXT | 004/2026 | CPF/CNPJ INVALIDO DO RESPONSÁVEL (111)") }));
}

// Longer values than the union's columns are cut like any field, and a line break in the supplier's name does not
// split its record: every record keeps its 450 characters, one per line.
TEST_F(Licitacao2019, WaiversWithLongValuesAndALineBreakInTheName)
{
    // Far longer than the 100 characters that the record has for the object, and in lower case so
    // that the change to capitals can be seen too.
    const QString objeto = QString(1200, u'o');
    // The columns are widened first, as the long texts are meant to exceed their usual size, and
    // the COMMIT after the two ALTERs makes the new sizes available to the statements that follow.
    // Only database 1's supplier 10 (PK_DESFOR 1) gets the line break; the waiver bid and the
    // commitment both belong to it, so two records are put to the test.
    carrega(QStringLiteral(
        "ALTER TABLE CADLIC ALTER DISCR TYPE VARCHAR(2000);"
        "ALTER TABLE PUBLICLIC ALTER TIPOPUBL TYPE VARCHAR(300);"
        "COMMIT;"
        "UPDATE CADLIC SET DISCR = '%1' WHERE PK_CADLIC = 4;"
        "INSERT INTO PUBLICLIC (PK_PUBLICLIC, DB, NUMLIC, DTPUB, TIPOPUBL) VALUES "
        "(3, 1, 3, '14.02.2026', '%2');"
        "UPDATE DESFOR SET NOME = 'ALFA' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'LTDA' WHERE PK_DESFOR = 1;"
        "COMMIT;")
                .arg(objeto, QString(250, u'v')));
    // The same three waivers as in the test above are expected, since this test changes their
    // texts and adds a publication but no waiver.
    geraTxt(QStringLiteral("02 - Fevereiro"), { QStringLiteral("DISPENSA.TXT") });

    const QString arquivo = fevereiro("Dispensa.TXT");
    // Checked with a fatal assertion because the next step cuts off two characters, which needs a
    // text at least that long.
    ASSERT_TRUE(arquivo.endsWith(QStringLiteral("\r\n")));
    // Without removing the last line end, the split would return an empty fourth element and the
    // count below would be wrong.
    const QStringList linhas = arquivo.chopped(2).split(QStringLiteral("\r\n"));
    // A line break left in the name would split two of the records and give more than three lines.
    // The assertion is fatal because the checks below read elements 0 and 1 directly.
    ASSERT_EQ(linhas.size(), 3);
    for (const QString &linha : linhas)
        EXPECT_EQ(linha.size(), 450) << linha.toStdString();
    // The waiver bid: its publication medium and object cut to their widths, the name's line break a blank each.
    EXPECT_EQ(linhas.at(0).mid(42, 120), QString(120, u'v'));
    // The positions count from 0 and follow the record built in the test above: the fields up to
    // the tax number take 4 + 16 + 8 + 14 = 42 characters, the medium 120, the two groups of the
    // responsible 24 each and a gap 2, which puts the object at 212. The object is turned into
    // capitals, whereas the medium keeps its small letters.
    EXPECT_EQ(linhas.at(0).mid(212, 100), QString(100, u'O'));
    // The name begins at 382: 212 plus 100 for the object, 16 for the value, 16 for the basis, 30
    // blanks and 8 for the month and modality. Carriage return and line feed become one blank
    // each, hence two blanks between the words.
    EXPECT_EQ(linhas.at(0).mid(382, 50), e(QStringLiteral("ALFA  LTDA"), 50));
    // The commitment reads the same supplier through its own source, so the line break has to be
    // handled there as well as for the waiver bid.
    EXPECT_EQ(linhas.at(1).mid(382, 50), e(QStringLiteral("ALFA  LTDA"), 50));
}
