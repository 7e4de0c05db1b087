// Pará and Pernambuco: the resource-origin codes of the courts' layouts, one fixed list per exercise, written when
// the table lacks the list's marker (or, for the first lists, is empty).
#include "seeding.h"

#include "core/helpers/messages.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

const char *const codigos2018
    = "1001, 1111, 1112, 1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120, 1121, 1130, 1140, 1190, 1211, 1212, 1213, "
      "1214, 1215, 1216, 1217, 1218, 1219, 1220, 1221, 1230, 1240, 1290, 1311, 1312, 1390, 1410, 1420, 1450, 1910, "
      "1920, 1930, 1940, 1950, 1970, 1980, 1990";
const char *const codigos2020
    = "10010000, 10900000, 11110000, 11120000, 11130000, 11140000, 11150000, 11160000, 11160060, 11160040, 11170000, "
      "11170060, 11170040, 11180000, 11200000, 11210000, 11220000, 11230000, 11240000, 11250000, 11300000, 11400000, "
      "11500000, 11510000, 11520000, 11530000, 11900000, 12110000, 12120000, 12130000, 12140000, 12150000, 12200000, "
      "12300000, 12400000, 12500000, 12900000, 13110000, 13120000, 13900000, 14100000, 14100131, 14100231, 14200000, "
      "14200131, 14200231, 14300000, 14500000, 15100000, 15200000, 15300000, 15400000, 15500000, 15600000, 15700000, "
      "15800000, 15900000, 16100000, 16200000, 16300000, 19100000, 19200000, 19300000, 19400000, 19500000, 19610000, "
      "19620000, 19710000, 19720000, 19790000, 19800000, 19900000";
const char *const codigos2021
    = "10010000, 10011111, 10011121, 10011122, 10011123, 10011124, 10011125, 10011131, 10011132, 10011141, 10011151, "
      "10012111, 10012121, 10012122, 10012123, 10012124, 10012125, 10012131, 10012132, 10012141, 10012151, 10013110, "
      "10013120, 10900000, 11110000, 11120000, 11130000, 11140000, 11150000, 11160000, 11160040, 11160060, 11170000, "
      "11170040, 11170060, 11180000, 11180001, 11180002, 11190000, 11200000, 11210000, 11220000, 11230000, 11240000, "
      "11250000, 11290000, 11290040, 11290060, 11300000, 11400000, 11500000, 11510000, 11520000, 11530000, 11900000, "
      "12110000, 12120000, 12130000, 12140000, 12142100, 12150000, 12200000, 12300000, 12400000, 12500000, 12900000, "
      "13110000, 13120000, 13900000, 14100000, 14200000, 14300000, 14500000, 14600000, 15100000, 15200000, 15300000, "
      "15400000, 15500000, 15600000, 15700000, 15700001, 15700002, 15700003, 15800000, 15900000, 16100000, 16200000, "
      "16300000, 19100000, 19200000, 19300000, 19400000, 19400001, 19400002, 19500000, 19610000, 19620000, 19710000, "
      "19720000, 19790000, 19800000, 19900000";
const char *const codigos2022
    = "15000000, 15001001, 15001002, 15003110, 15003120, 15010000, 15013110, 15013120, 15400000, 15401070, 15401080, "
      "15410000, 15411070, 15420000, 15421070, 15430000, 15431070, 15440000, 15500000, 15510000, 15520000, 15530000, "
      "15690000, 15700000, 15710000, 15720000, 15730000, 15740000, 15750000, 15760000, 15990000, 16000000, 16010000, "
      "16020000, 16030000, 16210000, 16220000, 16310000, 16320000, 16330000, 16340000, 16350000, 16360000, 16590000, "
      "16600000, 16610000, 16650000, 16690000, 17000000, 17010000, 17020000, 17030000, 17040000, 17050000, 17060000, "
      "17070000, 17080000, 17090000, 17100000, 17490000, 17490010, 17490020, 17490030, 17490040, 17490050, 17490060, "
      "17500000, 17510000, 17510010, 17520000, 17530000, 17540000, 17550000, 17560000, 17570000, 17580000, 17590000, "
      "17600000, 17610000, 17990000, 18000000, 18001111, 18001121, 18010000, 18012111, 18012121, 18020000, 18030000, "
      "18600000, 18610000, 18620000, 18690000, 18800000, 18980000, 18990000";
const char *const codigos2023
    = "15000000, 15001001, 15001002, 15003210, 15003220, 15010000, 15013210, 15013220, 15020000, 15400000, 15401070, "
      "15401080, 15410000, 15411070, 15420000, 15421070, 15430000, 15431070, 15440000, 15500000, 15510000, 15520000, "
      "15530000, 15690000, 15700000, 15710000, 15720000, 15730000, 15740000, 15750000, 15760000, 15990000, 16000000, "
      "16010000, 16020000, 16030000, 16040000, 16050000, 16210000, 16220000, 16310000, 16320000, 16330000, 16340000, "
      "16350000, 16360000, 16590000, 16600000, 16610000, 16620000, 16650000, 16690000, 17000000, 17003210, 17003220, "
      "17003230, 17010000, 17013210, 17013220, 17020000, 17030000, 17040000, 17050000, 17060000, 17070000, 17080000, "
      "17090000, 17100000, 17110000, 17120000, 17130000, 17140000, 17150000, 17160000, 17170000, 17180000, 17190000, "
      "17200000, 17210000, 17490000, 17491010, 17491020, 17491040, 17491050, 17491060, 17500000, 17510000, 17511090, "
      "17520000, 17530000, 17540000, 17550000, 17560000, 17570000, 17580000, 17590000, 17600000, 17610000, 17990000, "
      "18000000, 18001111, 18001121, 18010000, 18012111, 18012121, 18020000, 18030000, 18600000, 18610000, 18620000, "
      "18690000, 18800000, 18980000, 18990000";
const char *const codigosDesde2025
    = "15000000, 15001001, 15001002, 15003101, 15003110, 15003111, 15003120, 15003121, 15003130, 15003140, 15010000, "
      "15013101, 15013110, 15013111, 15013120, 15013121, 15013130, 15013140, 15013201, 15013202, 15013210, 15013211, "
      "15020000, 15030000, 15400000, 15401070, 15401080, 15410000, 15411070, 15420000, 15421070, 15430000, 15431070, "
      "15440000, 15450000, 15460000, 15500000, 15510000, 15520000, 15530000, 15690000, 15700000, 15710000, 15720000, "
      "15730000, 15740000, 15750000, 15760000, 15990000, 15993130, 15993140, 16000000, 16010000, 16020000, 16030000, "
      "16040000, 16050000, 16210000, 16220000, 16310000, 16320000, 16330000, 16340000, 16350000, 16360000, 16590000, "
      "16593130, 16593140, 16600000, 16610000, 16620000, 16650000, 16690000, 17000000, 17010000, 17020000, 17030000, "
      "17040000, 17050000, 17060000, 17070000, 17080000, 17090000, 17100000, 17110000, 17120000, 17130000, 17140000, "
      "17150000, 17160000, 17170000, 17180000, 17190000, 17200000, 17210000, 17220000, 17470000, 17480000, 17490000, "
      "17491011, 17491020, 17491040, 17491050, 17491060, 17500000, 17510000, 17511090, 17520000, 17530000, 17540000, "
      "17550000, 17560000, 17570000, 17580000, 17590000, 17600000, 17610000, 17620000, 17990000, 18000000, 18001111, "
      "18001121, 18010000, 18012111, 18012121, 18020000, 18030000, 18032211, 18040000, 18600000, 18610000, 18620000, "
      "18690000, 18800000, 18980000, 18990000, 18995001";
const char *const codigosPE
    = "001, 090, 091, 092, 111, 112, 113, 114, 115, 116, 117, 120, 121, 122, 123, 124, 125, 130, 140, 150, 151, 152, "
      "190, 211, 212, 213, 214, 215, 218, 219, 220, 230, 240, 250, 290, 311, 312, 390, 410, 420, 430, 450, 510, 520, "
      "530, 531, 540, 610, 620, 630, 910, 920, 930, 940, 941, 950, 971, 972, 979, 980, 990";

const char *const semGemeo2021 = "10011111, 10011121, 10011122, 10011123, 10011124, 10011125, 10011131, 10011132, "
                                 "10011141, 10011151, 10012111, 10012121, 10012122, 10012123, 10012124, 10012125, "
                                 "10012131, 10012132, 10012141, 10012151, 10013110, 10013120";
const char *const semGemeo2023 = "16050000, 17003210, 17003220, 17003230, 17013210, 17013220";

// Old-classification groups that the shared table lacks, described plainly.
const Descricoes &gruposAntigos()
{
    static const Descricoes tabela = [] {
        Descricoes grupos = gruposAte2021();
        for (const QString &grupo : codigos("153, 531, 570, 580, 590, 941"))
            grupos.insert(grupo, u"Fonte de recursos "_s + grupo);
        return grupos;
    }();
    return tabela;
}

// The previous-exercise twins (leading digit 2) of the codes, in order, except those named.
Lista gemeosExceto(const Lista &atuais, const char *exceto)
{
    const QStringList semGemeo = codigos(exceto);
    Lista linhas;
    for (const Linha &linha : atuais) {
        if (!semGemeo.contains(linha.a))
            linhas.push_back({ u'2' + linha.a.mid(1), linha.b });
    }
    return linhas;
}

Lista lista2018()
{
    // The four-digit codes: 1 and an old group; the twins: 2, the group's last two digits and 2017.
    const Descricoes proprias { { u"114"_s, u"Transferências do FUNDEB – Complementação da União – 60%"_s },
        { u"115"_s, u"Transferências do FUNDEB – Complementação da União – 40%"_s } };
    Lista atuais;
    Lista anteriores;
    for (const QString &codigo : codigos(codigos2018)) {
        const QString grupo = codigo.mid(1);
        const QString texto = proprias.value(grupo, gruposAntigos().value(grupo));
        atuais.push_back({ codigo, texto });
        QString semPercentual = texto;
        if (proprias.contains(grupo))
            semPercentual.chop(1);
        anteriores.push_back({ u'2' + codigo.mid(1) + u"2017"_s, semPercentual + u" - Exerc.Ant."_s });
    }
    return atuais + anteriores;
}

Lista lista2020()
{
    const Lista atuais = origens(codigos2020, gruposAntigos());
    return atuais + gemeosExceto(atuais, "")
        + origens("11111111, 11111121, 11112111, 11112121, 11113110, 11113120", gruposAntigos())
        + Lista { { u"99999999"_s, u"Inválido!"_s } };
}

Lista lista2021()
{
    const Lista atuais = origens(codigos2021, gruposAntigos());
    Lista anteriores = gemeosExceto(atuais, semGemeo2021);
    const auto apos = std::find_if(
        anteriores.begin(), anteriores.end(), [](const Linha &linha) { return linha.a == u"22150000"_s; });
    anteriores.insert(apos + 1, origens("22152100", gruposAntigos()).front());
    return atuais + anteriores;
}

// New-classification codes, described by their group's national name (with the detail when there is one).
Lista listaNova(const char *lista, const char *semGemeo)
{
    const Lista atuais = origens(lista, gruposDesde2022(),
        { { u"15000000"_s, u"Recursos não vinculados de Impostos"_s },
            { u"18990000"_s, u"Outros Recursos Vinculados"_s } });
    return atuais + gemeosExceto(atuais, semGemeo);
}

// A list written when the count of its marker query is 0, over the whole table.
bool escreveSeVazia(SeedingRun &run, const QString &marcador, const QString &tabela, const Lista &linhas)
{
    if (run.contagem(marcador, u"Q"_s) != 0)
        return false;
    run.carrega(tabela);
    run.escreve(Tabela::Fonro, linhas);
    return true;
}

} // namespace

void secaoPA(SeedingRun &run)
{
    const QString contagem = u"SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO "_s;
    const QString tabela = u"select * from FONRO"_s;
    const int ano = run.exercicio();
    if (ano == 2018) {
        if (escreveSeVazia(run, contagem, tabela, lista2018()))
            core::ExibeMensagemBotoes(u"TABELA DE FONTE DE RECURSO FOI ATUALIZADA DE ACORDO COM O ECONTAS!"_s,
                platform::ui::MessageType::Information, platform::ui::Button::Ok);
    } else if (ano == 2020) {
        escreveSeVazia(run, contagem + u"WHERE FONRO = 99999999"_s, tabela, lista2020());
    } else if (ano == 2021) {
        escreveSeVazia(run, contagem + u"WHERE FONRO = 29400002"_s, tabela, lista2021());
    } else if (ano == 2022) {
        escreveSeVazia(run, contagem + u"WHERE FONRO = 28990000"_s, tabela, listaNova(codigos2022, "15000000"));
    } else if (ano == 2023 || ano == 2024) {
        escreveSeVazia(run, contagem + u"WHERE FONRO = 16050000"_s, tabela, listaNova(codigos2023, semGemeo2023));
    } else if (ano > 2024) {
        escreveSeVazia(run, contagem + u"WHERE FONRO = 15460000"_s, tabela, listaNova(codigosDesde2025, ""));
    }
}

void secaoPE(SeedingRun &run)
{
    if (run.exercicio() != 2021)
        return;
    escreveSeVazia(run, u"SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO "_s, u"SELECT * FROM FONRO"_s,
        pares(codigosPE, gruposAntigos(),
            { { u"091"_s, u"Recursos oriundos da Lei Complementar N. 173/20 para livre aplicação"_s },
                { u"092"_s, u"Recursos oriundos da Medida Provisória N. 938/20"_s },
                { u"219"_s, u"Recursos vinculados ao combate à Covid-19"_s },
                { u"980"_s, u"Recursos não Classificados - a Classificar"_s },
                { u"990"_s, u"Outros Recursos Vinculados"_s } }));
}

} // namespace validation::seeding
