// Ceará: use indicators, application-code groups and full resource-origin codes up to 2021, resource-origin codes
// and source groups from 2022.
#include "seeding.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

const char *const grupos2019 = "001, 090, 111, 112, 113, 114, 115, 120, 121, 122, 123, 124, 125, 130, 140, 190, 211, "
                               "212, 213, 214, 215, 220, 230, 240, 290, 311, 312, 390, 410, 410, 420, 420, 430, 510, "
                               "520, 530, 540, 610, 620, 630, 920, 930, 940, 950, 979, 980, 990";
const char *const listaAte2021 = "001, 090, 111, 112, 113, 114, 115, 120, 121, 122, 123, 124, 125, 130, 140, 190, 211, "
                                 "212, 213, 214, 215, 220, 230, 240, 290, 311, 312, 390, 410, 420, 430, 510, 520, "
                                 "530, 540, 610, 620, 630, 920, 930, 940, 950, 961, 962, 971, 972, 979, 980, 990";

const char *const origens2019
    = "1001000000, 1090000000, 1111000000, 1112000000, 1113000000, 1114000000, 1115000000, 1120000000, 1121000000, "
      "1122000000, 1123000000, 1124000000, 1125000000, 1125000001, 1125000002, 1130000000, 1140000000, 1190000000, "
      "1211000000, 1212000000, 1213000000, 1214000000, 1215000000, 1220000000, 1220000001, 1220000002, 1230000000, "
      "1240000000, 1290000000, 1311000000, 1312000000, 1312000001, 1312000002, 1390000000, 1390000001, 1410013101, "
      "1410013102, 1410023101, 1410023102, 1420013101, 1420013102, 1420023101, 1420023102, 1430000000, 1510000000, "
      "1520000000, 1530000000, 1540000000, 1610000000, 1620000000, 1630000000, 1920000000, 1930000000, 1940000000, "
      "1940000001, 1950000000, 1979000000, 1980000000, 1990000000, 1990000001, 1990000002, 1990000003";
const char *const origensAte2021
    = "1001000000, 1090000000, 1111000000, 1112000000, 1113000000, 1114000000, 1115000000, 1120000000, 1121000000, "
      "1122000000, 1123000000, 1124000000, 1125000000, 1125000001, 1125000002, 1130000000, 1140000000, 1190000000, "
      "1211000000, 1212000000, 1213000000, 1214000000, 1215000000, 1220000000, 1220000001, 1220000002, 1230000000, "
      "1240000000, 1290000000, 1311000000, 1312000000, 1312000001, 1312000002, 1390000000, 1390000001, 1410013101, "
      "1410013102, 1410023101, 1410023102, 1420013101, 1420013102, 1420023101, 1420023102, 1430000000, 1510000000, "
      "1520000000, 1530000000, 1540000000, 1610000000, 1620000000, 1630000000, 1920000000, 1930000000, 1940000000, "
      "1940000001, 1950000000, 1961000000, 1962000000, 1971000000, 1972000000, 1979000000, 1980000000, 1990000000, "
      "1990000001, 1990000002, 1990000003";
const char *const origens2022
    = "1500000000, 1500100100, 1500100200, 1501000000, 1540000000, 1540107000, 1541000000, 1541107000, 1542000000, "
      "1542107000, 1543000000, 1543107000, 1544000000, 1550000000, 1551000000, 1552000000, 1553000000, 1569000000, "
      "1570000000, 1571000000, 1572000000, 1573000000, 1574000000, 1575000000, 1576000000, 1599000000, 1600000000, "
      "1601000000, 1602000000, 1603000000, 1621000000, 1622000000, 1631000000, 1632000000, 1633000000, 1634000000, "
      "1635000000, 1636000000, 1659000000, 1660000000, 1661000000, 1665000000, 1665000001, 1665000002, 1665000003, "
      "1669000000, 1700000000, 1701000000, 1702000000, 1703000000, 1704000000, 1705000000, 1706000000, 1707000000, "
      "1708000000, 1709000000, 1710000000, 1749000000, 1749000001, 1750000000, 1751000000, 1752000000, 1753000000, "
      "1754000000, 1755000000, 1756000000, 1757000000, 1758000000, 1759000000, 1760000000, 1761000000, 1799000000, "
      "1800111101, 1800112101, 1800111102, 1800112102, 1801211101, 1801212101, 1801211102, 1801212102, 1802000000, "
      "1803000000, 1860000000, 1861000000, 1862000000, 1869000000, 1880000000, 1899000000, 1899000001, 1899000002";
const char *const origensDesde2023
    = "1500000000, 1500100100, 1500100200, 1501000000, 1502000000, 1540000000, 1540107000, 1541000000, 1541107000, "
      "1542000000, 1542107000, 1543000000, 1543107000, 1544000000, 1550000000, 1551000000, 1552000000, 1553000000, "
      "1569000000, 1570000000, 1571000000, 1572000000, 1573000000, 1574000000, 1575000000, 1576000000, 1599000000, "
      "1600000000, 1601000000, 1602000000, 1603000000, 1604000000, 1621000000, 1622000000, 1631000000, 1632000000, "
      "1633000000, 1634000000, 1635000000, 1636000000, 1659000000, 1660000000, 1661000000, 1662000000, 1665000000, "
      "1665000001, 1665000002, 1665000003, 1669000000, 1700000000, 1701000000, 1702000000, 1703000000, 1704000000, "
      "1705000000, 1706000000, 1707000000, 1708000000, 1709000000, 1710000000, 1712000000, 1713000000, 1714000000, "
      "1715000000, 1716000000, 1717000000, 1718000000, 1719000000, 1749000000, 1749000001, 1750000000, 1751000000, "
      "1752000000, 1753000000, 1754000000, 1755000000, 1756000000, 1757000000, 1758000000, 1759000000, 1760000000, "
      "1761000000, 1799000000, 1800111101, 1800112101, 1800111102, 1800112102, 1801211101, 1801212101, 1801211102, "
      "1801212102, 1802000000, 1803000000, 1860000000, 1861000000, 1862000000, 1869000000, 1880000000, 1899000000, "
      "1899000001, 1899000002";

const char *const fongrupo2022
    = "500, 501, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, 601, "
      "602, 603, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 665, 669, 700, 701, 702, 703, 704, 705, 706, "
      "707, 708, 709, 710, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 761, 799, 800, 801, 802, 860, 861, "
      "862, 869, 880, 898, 899";
const char *const fongrupoDesde2023
    = "500, 501, 502, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, "
      "601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, 700, 701, 702, "
      "703, 704, 705, 706, 707, 708, 709, 710, 712, 713, 714, 715, 716, 717, 718, 719, 749, 750, 751, 752, 753, 754, "
      "755, 756, 757, 758, 759, 760, 761, 799, 800, 801, 802, 803, 860, 861, 862, 869, 880, 898, 899";

const Lista &usos()
{
    static const Lista linhas { { u"1"_s, u"Recursos do Exercício Corrente"_s },
        { u"2"_s, u"Recursos de Exercícios Anteriores"_s } };
    return linhas;
}

// The texts of the groups in CE's lists from 2022; the 2022 list keeps the older wording of four groups.
Descricoes grupos2022()
{
    const QString naoExecutavel = u" (NÃO PASSÍVEL DE EXECUÇÃO ORÇAMENTÁRIA)"_s;
    Descricoes proprias { { u"500"_s, u"Recursos não vinculados de Impostos"_s },
        { u"501"_s, u"Outros Recursos Não Vinculados"_s } };
    for (const char *codigo : { "860", "861", "862", "869", "898" }) {
        const QString grupo = QString::fromLatin1(codigo);
        proprias.insert(grupo, gruposDesde2022().value(grupo) + naoExecutavel);
    }
    return proprias;
}

Descricoes grupos2022Antigos()
{
    Descricoes proprias = grupos2022();
    proprias.insert(u"704"_s, u"Transferências da União Referentes a Compensações Financeiras"_s);
    proprias.insert(u"705"_s, u"Transferências dos Estados Referentes a Compensações Financeiras"_s);
    proprias.insert(u"753"_s, u"Recursos Provenientes de Taxas e Contribuições"_s);
    proprias.insert(u"760"_s, u"Recursos de Emolumentos e Custas"_s);
    proprias.insert(u"761"_s, u"Recursos Vinculados ao Fundo de Combate à Pobreza"_s);
    return proprias;
}

Descricoes origensProprias2022()
{
    Descricoes proprias { { u"1500000000"_s, u"Recursos não vinculados de Impostos"_s },
        { u"1500100100"_s, u"Receitas de Impostos e de Transferência de Impostos – Educação"_s },
        { u"1500100200"_s, u"Receitas de Impostos e de Transferência de Impostos – Saúde"_s },
        { u"1501000000"_s, u"Outros Recursos não Vinculados"_s },
        { u"1502000000"_s, u"Recursos não vinculados da compensação de impostos"_s } };
    return proprias;
}

} // namespace

void secaoCE(SeedingRun &run)
{
    const int ano = run.exercicio();
    if (ano == 2019) {
        run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"SELECT * FROM FONINDUSO "_s, usos() });
        run.bloco({ Tabela::Vingrupo, Guarda::Marcador, u"SELECT * FROM VINGRUPO WHERE VINGRUPO = '116'"_s,
            pares(grupos2019, gruposAte2021(), {},
                { { u"410"_s,
                      { u"Recursos vinculados ao RPPS - Plano Previdenciário - Poder Executivo Municipal"_s,
                          u"Recursos vinculados ao RPPS - Plano Previdenciário - Poder Legislativo Municipal"_s } },
                    { u"420"_s,
                        { u"Recursos vinculados ao RPPS - Plano Financeiro - Poder Executivo Municipal"_s,
                            u"Recursos vinculados ao RPPS - Plano Financeiro - Poder Legislativo Municipal"_s } } }) });
        // The four codes are looked up among the stored codes of their groups, so a later run updates them instead
        // of adding them again.
        run.bloco({ Tabela::Vincodigo, Guarda::MarcadorEntaoTabela,
            u"SELECT * FROM VINCODIGO WHERE VINGRUPO = '116' AND VINCODIGO = '040' "_s,
            { { u"410"_s, u"131"_s,
                  u"Recursos vinculados ao RPPS - Plano Previdenciário - Poder Executivo Municipal"_s },
                { u"410"_s, u"231"_s,
                    u"Recursos vinculados ao RPPS - Plano Previdenciário - Poder Legislativo Municipal"_s },
                { u"420"_s, u"131"_s, u"Recursos vinculados ao RPPS - Plano Financeiro - Poder Executivo Estadual"_s },
                { u"420"_s, u"231"_s,
                    u"Recursos vinculados ao RPPS - Plano Financeiro - Poder Legislativo Municipal"_s } },
            {}, u"SELECT * FROM VINCODIGO WHERE VINGRUPO IN ('410', '420') "_s });
        run.bloco({ Tabela::Fonro, Guarda::Marcador, u"SELECT * FROM FONRO WHERE FONRO = 1990000003 "_s,
            origens(origens2019, gruposAte2021(),
                { { u"1111000000"_s, u"Receitas de Impostos e de Transferência de Impostos - Educação 25%"_s },
                    { u"1990000003"_s, u"FUNDEF"_s } }) });
    }
    if (ano <= 2021) {
        run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"SELECT * FROM FONINDUSO "_s, usos() });
        run.bloco({ Tabela::Vingrupo, Guarda::Marcador, u"SELECT * FROM VINGRUPO WHERE VINGRUPO = '971'"_s,
            pares(listaAte2021, gruposAte2021()) });
        const Lista atuais = origens(origensAte2021, gruposAte2021(),
            { { u"1111000000"_s, u"Receitas de Impostos e de Transferência de Impostos - Educação 25%"_s },
                { u"1990000003"_s, u"FUNDEF"_s } });
        run.bloco({ Tabela::Fonro, Guarda::Marcador, u"SELECT * FROM FONRO WHERE FONRO = 1971000000 "_s,
            atuais + gemeos(atuais, u"-Exerc.Ant."_s) });
    }
    if (ano == 2022) {
        Descricoes textos2022 = nomesNacionais2022();
        textos2022.insert(grupos2022Antigos());
        const Lista atuais = origens(origens2022, textos2022, origensProprias2022());
        run.bloco({ Tabela::Fonro, Guarda::Marcador, u"SELECT * FROM FONRO WHERE FONRO = 1500000000 "_s,
            atuais + gemeos(atuais, u"-Exerc. Anter."_s) });
        run.bloco({ Tabela::Fongrupo, Guarda::MarcadorEntaoTabela, u"select * from fongrupo where fongrupo = '500' "_s,
            grupos(fongrupo2022, nomesNacionais2022(), grupos2022Antigos()), {}, u"select * from fongrupo "_s });
    }
    if (ano >= 2023) {
        const Lista atuais = origens(origensDesde2023, gruposDesde2022(), origensProprias2022());
        run.bloco({ Tabela::Fonro, Guarda::Marcador, u"SELECT * FROM FONRO WHERE FONRO = 1502000000 "_s,
            atuais + gemeos(atuais, u"-Exerc. Anter."_s) });
        run.bloco({ Tabela::Fongrupo, Guarda::MarcadorEntaoTabela, u"select * from fongrupo where fongrupo = '803' "_s,
            grupos(fongrupoDesde2023, gruposDesde2022(), grupos2022()), {}, u"select * from fongrupo "_s });
    }
}

} // namespace validation::seeding
