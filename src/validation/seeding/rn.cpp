// Rio Grande do Norte: use indicators and application codes in 2019 and 2020; use indicators, source groups and
// source detail codes from 2021.
#include "seeding.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

const char *const vingrupo2019
    = "001, 090, 111, 112, 113, 114, 115, 116, 116, 116, 117, 117, 117, 120, 121, 122, 123, 124, 125, 130, 140, 150, "
      "151, 152, 190, 211, 212, 213, 214, 215, 220, 230, 240, 250, 290, 311, 312, 390, 410, 410, 410, 410, 410, 410, "
      "410, 410, 410, 410, 420, 420, 420, 420, 420, 420, 420, 420, 420, 420, 430, 510, 520, 530, 540, 610, 620, 630, "
      "910, 920, 930, 940, 950, 971, 972, 979, 980, 990";
const char *const vingrupo2020
    = "001, 090, 111, 112, 113, 114, 115, 116, 117, 120, 121, 122, 123, 124, 125, 130, 140, 150, 151, 152, 190, 211, "
      "212, 213, 214, 215, 220, 230, 240, 250, 290, 311, 312, 390, 410, 410, 410, 410, 410, 410, 410, 410, 410, 410, "
      "420, 420, 420, 420, 420, 420, 420, 420, 420, 420, 430, 510, 520, 530, 540, 560, 610, 620, 630, 910, 920, 930, "
      "940, 950, 961, 962, 971, 972, 979, 980, 990";
const char *const fongrupo2021
    = "001, 090, 111, 112, 113, 114, 115, 118, 119, 120, 121, 122, 123, 124, 125, 130, 140, 150, 151, 152, 190, 211, "
      "212, 213, 214, 215, 220, 230, 240, 250, 290, 311, 312, 390, 410, 420, 430, 510, 520, 530, 540, 560, 610, 620, "
      "630, 910, 920, 930, 940, 950, 961, 962, 971, 972, 979, 980, 990";
const char *const fongrupo2022
    = "500, 501, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, 601, "
      "602, 603, 604, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 665, 669, 700, 701, 702, 703, 704, 705, "
      "706, 707, 708, 709, 710, 711, 715, 716, 717, 718, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, "
      "761, 799, 800, 801, 802, 803, 860, 861, 862, 869, 880, 898, 899";
const char *const fongrupo2023
    = "500, 501, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, 601, "
      "602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 665, 669, 700, 701, 702, 703, 704, "
      "705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 749, 750, 751, 752, 753, 754, 755, "
      "756, 757, 758, 759, 760, 761, 799, 800, 801, 802, 803, 860, 861, 862, 869, 880, 898, 899";
const char *const fongrupo2024
    = "500, 501, 502, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, "
      "601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, 700, 701, 702, "
      "703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, 749, 750, 751, "
      "752, 753, 754, 755, 756, 757, 758, 759, 760, 761, 799, 800, 801, 802, 803, 860, 861, 862, 869, 880, 898, 899";
const char *const fongrupoDesde2025
    = "500, 501, 502, 503, 540, 541, 542, 543, 544, 545, 546, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, "
      "576, 599, 600, 601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, "
      "700, 701, 702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, "
      "747, 748, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, 761, 799, 800, 801, 802, 803, 804, 860, "
      "861, 862, 869, 880, 898, 899";
const char *const foncodigo2022 = "0000, 1001, 1002, 1070, 1111, 1121, 1122, 1124, 1131, 1141, 1151, 2111, 2121, "
                                  "2122, 2124, 2131, 2141, 2151, 3110, 3120";
const char *const foncodigo2023 = "0000, 1001, 1002, 1070, 1111, 1121, 1122, 1124, 1131, 1132, 1141, 1151, 2111, "
                                  "2121, 2122, 2124, 2131, 2141, 2151, 3110, 3120";
const char *const foncodigoDesde2025
    = "0000, 1001, 1002, 1010, 1070, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, 2111, 2121, 2122, "
      "2123, 2124, 2125, 2131, 2132, 2141, 2151, 2211, 3101, 3110, 3111, 3120, 3121, 3130, 3140, 3201, 3202, 3210, "
      "3211, 3220, 3221, 5001";

const QString fundeb = u"Transferências do FUNDEB - Entrada de Recursos"_s;
const QString fundeb60 = u"Transferências do FUNDEB - Destinação 60%"_s;
const QString fundeb40 = u"Transferências do FUNDEB - Destinação 40%"_s;
const QString uniao = u"Transferências do FUNDEB - Complementação da União - Entrada de Recursos"_s;
const QString uniao60 = u"Transferências do FUNDEB – Complementação da União - Destinação 60%"_s;
const QString uniao40 = u"Transferências do FUNDEB – Complementação da União - Destinação 40%"_s;

// The ten names of a pension group: the plan's prefix followed by each power or organ.
QStringList previdencia(const QString &prefixo)
{
    QStringList nomes;
    for (const char *fim : { "Entrada de Recursos", "Poder Executivo Estadual", "Poder Executivo Municipal",
             "Poder Legislativo - Assembléia legislativa", "Tribunal de Contas do Estado",
             "Ministério Público de Contas do Estado", "Poder Legislativo - Câmara Municipal",
             "Poder Judiciário - Tribunal de Justiça", "Ministério Público do Estado", "Defensoria Pública do Estado" })
        nomes << prefixo + QString::fromUtf8(fim);
    return nomes;
}

const QString previdenciario = u"Recursos vinculados ao RPPS - Plano Previdenciário - "_s;
const QString financeiro = u"Recursos vinculados ao RPPS - Plano Financeiro - "_s;

Lista vinculosPrevidencia()
{
    static const QStringList codigos { u"111"_s, u"131"_s, u"211"_s, u"212"_s, u"214"_s, u"231"_s, u"390"_s, u"511"_s,
        u"611"_s };
    Lista linhas;
    for (const auto &[grupo, prefixo] :
        { std::pair { u"410"_s, previdenciario }, std::pair { u"420"_s, financeiro } }) {
        const QStringList nomes = previdencia(prefixo);
        for (qsizetype i = 0; i < codigos.size(); ++i)
            linhas.push_back({ grupo, codigos.at(i), nomes.at(i + 1) });
    }
    return linhas;
}

const Lista &usos()
{
    static const Lista linhas { { u"1"_s, u"Recursos do Exercício Corrente"_s },
        { u"2"_s, u"Recursos de Exercícios Anteriores"_s } };
    return linhas;
}

Lista codigosFonteRN(const char *lista, const Descricoes &proprias = {})
{
    return codigosFonte(lista, u"P"_s, u"S"_s, detalhesDesde2022(), proprias);
}

// The wording of the court's 2022 table where the 2023 table changed it: eight groups in punctuation, accents or
// case, and 704 (renamed again in 2024).
const Descricoes &gruposRN2022()
{
    static const Descricoes textos {
        { u"602"_s, u"Transferências Fundo a Fundo de Recursos do SUS Provenientes do Governo Federal"_s },
        { u"603"_s, u"Transferências de Recursos do SUS Provenientes do Governo Federal"_s },
        { u"704"_s, u"Transferências da União Referentes a Royalties do Petróleo e Gás Natural"_s },
        { u"707"_s, u"Transferências da União - Inciso I do Art. 5º da Lei Complementar 173/2020"_s },
        { u"711"_s, u"Demais Transferências Obrigatórias Não Decorrentes de Repartições de Receitas"_s },
        { u"750"_s, u"Recursos da Contribuição de Intervenção no Domínio Econômico – CIDE"_s },
        { u"757"_s, u"Recursos de Depósitos Judiciais – Lides das quais o Ente faz parte"_s },
        { u"758"_s, u"Recursos de Depósitos Judiciais – Lides das quais o Ente não faz parte"_s },
        { u"761"_s, u"Recursos vinculados ao Fundo de Combate e Erradicação da Pobreza"_s },
    };
    return textos;
}

// The 2022 table's 0000 and its fourteen pension codes: "Benefícios Previdenciários" with plain hyphens throughout;
// the 2023 table took the national wording.
Descricoes codigosRN2022()
{
    Descricoes textos { { u"0000"_s, u"Recursos Ordinários"_s } };
    for (const QString &codigo : codigos("1111, 1121, 1122, 1124, 1131, 1141, 1151, 2111, 2121, 2122, 2124, 2131, "
                                         "2141, 2151")) {
        QString texto = detalhesDesde2022().value(codigo);
        texto.replace(u"Benefícios previdenciários"_s, u"Benefícios Previdenciários"_s);
        texto.replace(u" – "_s, u" - "_s);
        textos.insert(codigo, texto);
    }
    return textos;
}

const QString covid = u" – Recursos destinados ao enfrentamento da COVID-19 no bojo da ação 21C0 - Recursos de "
                      "Exercícios Anteriores"_s;

} // namespace

void secaoRN(SeedingRun &run)
{
    const int ano = run.exercicio();
    const Descricoes grupos2019 = gruposAte2021();
    if (ano == 2019) {
        run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"SELECT * FROM FONINDUSO "_s, usos() });
        run.bloco({ Tabela::Vingrupo, Guarda::Marcador, u"SELECT * FROM VINGRUPO WHERE VINGRUPO = '116' "_s,
            pares(vingrupo2019, grupos2019, {},
                { { u"116"_s, { fundeb, fundeb60, fundeb40 } }, { u"117"_s, { uniao, uniao60, uniao40 } },
                    { u"410"_s, previdencia(previdenciario) }, { u"420"_s, previdencia(financeiro) } }) });
        run.bloco({ Tabela::Vincodigo, Guarda::Marcador,
            u"SELECT * FROM VINCODIGO WHERE VINGRUPO = '116' AND VINCODIGO = '040' "_s,
            Lista { { u"116"_s, u"060"_s, fundeb60 }, { u"116"_s, u"040"_s, fundeb40 }, { u"117"_s, u"000"_s, uniao },
                { u"117"_s, u"060"_s, uniao60 }, { u"117"_s, u"040"_s, uniao40 } }
                + vinculosPrevidencia() });
    } else if (ano == 2020) {
        run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"SELECT * FROM FONINDUSO "_s, usos() });
        run.bloco({ Tabela::Vingrupo, Guarda::MarcadorEntaoTabela, u"SELECT * FROM VINGRUPO WHERE VINGRUPO = '560' "_s,
            pares(vingrupo2020, grupos2019,
                { { u"116"_s, fundeb }, { u"117"_s, uniao },
                    { u"560"_s,
                        u"Transferências da União – inciso I do art. 5º da Lei Complementar 173/2020. - Recursos de "
                        "Exercícios Anteriores"_s } },
                { { u"410"_s, previdencia(previdenciario) }, { u"420"_s, previdencia(financeiro) } }),
            {}, u"SELECT * FROM VINGRUPO "_s });
        run.bloco({ Tabela::Vincodigo, Guarda::MarcadorEntaoTabela,
            u"SELECT * FROM VINCODIGO WHERE VINGRUPO = '214' AND VINCODIGO = '210' "_s,
            { { u"116"_s, u"000"_s, fundeb }, { u"116"_s, u"040"_s, fundeb40 }, { u"116"_s, u"060"_s, fundeb60 },
                { u"117"_s, u"000"_s, u"Transferências do FUNDEB - Complementação da União -Entrada de Recursos"_s },
                { u"117"_s, u"040"_s, uniao40 }, { u"117"_s, u"060"_s, uniao60 },
                { u"214"_s, u"210"_s,
                    u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de "
                    "Custeio das Ações e Serviços Públicos de Saúde"_s
                        + covid },
                { u"215"_s, u"210"_s,
                    u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de "
                    "Investimento na Rede de Serviços Públicos de Saúde"_s
                        + covid },
                { u"961"_s, u"000"_s, grupos2019.value(u"961"_s) },
                { u"962"_s, u"000"_s, grupos2019.value(u"962"_s) } },
            {}, u"SELECT * FROM VINCODIGO "_s });
    } else if (ano == 2021) {
        run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"select * from foninduso "_s, usos() });
        run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO "_s,
            grupos(fongrupo2021, grupos2019,
                { { u"118"_s, u"Transferências do FUNDEB 70% – Complem. da União - VAAT"_s },
                    { u"119"_s, u"Transferências do FUNDEB 30% – Complem. da União - VAAT"_s },
                    { u"540"_s, u"Transferência dos Estados Referente a Royalties do Petróleo"_s } }) });
        run.bloco({ Tabela::Foncodigo, Guarda::Nenhuma, u"SELECT * FROM FONCODIGO "_s,
            codigosFonte("0000, 0040, 0060, 2100", u"P"_s, u"S"_s,
                { { u"0000"_s, u"Genérico"_s }, { u"0040"_s, u"Remuneração De Depósitos Bancários (40%)"_s },
                    { u"0060"_s, u"Remuneração De Depósitos Bancários (60%)"_s },
                    { u"2100"_s, u"Recursos destinados ao enfrentamento da COVID-19 no bojo da ação 21C0"_s } }) });
    } else if (ano == 2022) {
        run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"select * from foninduso "_s, usosDesde2022() });
        run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO "_s,
            grupos(fongrupo2022, gruposDesde2022(), gruposRN2022()) });
        run.bloco({ Tabela::Foncodigo, Guarda::Nenhuma, u"SELECT * FROM FONCODIGO "_s,
            codigosFonteRN(foncodigo2022, codigosRN2022()) });
    } else if (ano == 2023) {
        if (run.abre(u"select fongrupo from fongrupo where fongrupo = '605' "_s)) {
            run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"select * from foninduso "_s, usosDesde2022() });
            run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO "_s,
                grupos(fongrupo2023, gruposDesde2022(), { { u"704"_s, gruposRN2022().value(u"704"_s) } }) });
            run.bloco(
                { Tabela::Foncodigo, Guarda::Nenhuma, u"SELECT * FROM FONCODIGO "_s, codigosFonteRN(foncodigo2023) });
        }
    } else if (ano >= 2024) {
        const bool de2024 = ano == 2024;
        if (run.abre(de2024 ? u"select fongrupo from fongrupo where fongrupo = '721' "_s
                            : u"select fongrupo from fongrupo where fongrupo = '722' "_s)) {
            run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"select * from foninduso "_s, usosDesde2022() });
            run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO "_s,
                grupos(de2024 ? fongrupo2024 : fongrupoDesde2025, gruposDesde2022(),
                    { { u"573"_s,
                        u"Royalties e Participação Especial de Petróleo e Gás Natural Vinculados à Educação - Lei nº "
                        "12.858/2013"_s } }) });
        }
        if (run.abre(de2024 ? u"select foncodigo from foncodigo where foncodigo = '3130' "_s
                            : u"select foncodigo from foncodigo where foncodigo = '2211' "_s)) {
            run.bloco({ Tabela::Foncodigo, Guarda::Nenhuma, u"SELECT * FROM FONCODIGO "_s,
                codigosFonteRN(de2024 ? foncodigo2023 : foncodigoDesde2025) });
        }
    }
}

} // namespace validation::seeding
