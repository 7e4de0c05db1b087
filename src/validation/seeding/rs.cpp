// Rio Grande do Sul: the national classification of 2023 and 2024 (groups 1, 2 and 9, four-character sources
// "0500" to "0899", detail marks), and from 2025 the sources of the new form, 1 for the current exercise and 2 for
// earlier ones, in place of the unused ones of the old form.
#include "seeding.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

const char *const fontes2023
    = "500, 501, 502, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, "
      "601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, 700, 701, 702, "
      "703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 749, 750, 751, 752, 753, "
      "754, 755, 756, 757, 758, 759, 760, 761, 799, 800, 801, 802, 803, 860, 861, 862, 869, 880, 898, 899";
const char *const fontes2024
    = "500, 501, 502, 503, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, "
      "600, 601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, 700, 701, "
      "702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, 749, 750, "
      "751, 752, 753, 754, 755, 756, 757, 758, 759, 760, 761, 799, 800, 801, 802, 803, 860, 861, 862, 869, 880, 898, "
      "899";
const char *const marcas2023 = "0000, 1001, 1002, 1070, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, "
                               "2111, 2121, 2122, 2123, 2124, 2125, 2131, 2132, 2141, 2151, 3110, 3120, 3210, 3220";
const char *const marcas2024
    = "0000, 1001, 1002, 1010, 1070, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, 2111, 2121, 2122, "
      "2123, 2124, 2125, 2131, 2132, 2141, 2151, 3101, 3110, 3111, 3120, 3121, 3201, 3202, 3210, 3211, 3220, 3221";

const Lista &usos()
{
    static const Lista linhas { { u"1"_s, {}, u"Recursos do Exercício Corrente"_s },
        { u"2"_s, {}, u"Recursos de Exercícios Anteriores"_s }, { u"9"_s, {}, u"Recursos Condicionados"_s } };
    return linhas;
}

// The sources of the old form: the national group with a leading zero, described by its national name.
Lista fontes(const char *lista)
{
    static const Descricoes proprias {
        { u"0503"_s, u"Apoio financeiro da União em decorrência de estado de calamidade pública"_s },
        { u"0605"_s,
            u"Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para "
            "profissionais da enfermagem."_s },
        { u"0721"_s, u"Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei nº 13.885/2019"_s },
        { u"0899"_s, u"Outros Recursos Vinculados"_s }
    };
    Lista linhas;
    for (const QString &grupo : codigos(lista)) {
        const QString codigo = u'0' + grupo;
        linhas.push_back({ codigo, u"P"_s, proprias.value(codigo, gruposDesde2022().value(grupo)), u"N"_s });
    }
    return linhas;
}

Lista marcas(const char *lista, const Descricoes &proprias)
{
    Descricoes textos = marcasDetalhe();
    textos.insert(u"0000"_s, u"Não se aplica"_s);
    textos.insert(u"1122"_s,
        u"Benefícios previdenciários - Tribunal de Contas – Fundo em Capitalização (Plano Previdenciário)"_s);
    return pares(lista, textos, proprias);
}

void rs2023(SeedingRun &run)
{
    if (!run.abre(u"SELECT FONCODIGO FROM FONCODIGO WHERE FONCODIGO = '0502' "_s)
        && !run.abre(u"SELECT FONCODIGO FROM FONCODIGO WHERE FONCODIGO = '0605' "_s))
        return;
    run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO"_s, usos() });
    run.fecha();
    run.bloco({ Tabela::Foncodigo, Guarda::Nenhuma, u"SELECT * FROM FONCODIGO"_s, fontes(fontes2023) });
    run.fecha();
    run.bloco({ Tabela::Fonro, Guarda::Nenhuma, u"SELECT * FROM FONRO"_s, marcas(marcas2023, {}) });
}

void rs2024(SeedingRun &run)
{
    if (run.abre(u"SELECT FONCODIGO FROM FONCODIGO WHERE FONCODIGO = '0546' "_s)
        || run.abre(u"SELECT FONCODIGO FROM FONCODIGO WHERE FONCODIGO = '0999' "_s)) {
        run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO"_s, usos() });
        run.bloco({ Tabela::Foncodigo, Guarda::Nenhuma, u"SELECT * FROM FONCODIGO"_s, fontes(fontes2024) });
    }
    run.fecha();
    if (!run.abre(u"select fonro from fonro where fonro = '3130' "_s))
        return;
    const QString emergencia = u"/emergência"_s;
    Descricoes proprias {
        { u"1010"_s,
            u"Identificação das despesas custeadas com os recursos da postergação do pagamento da dívida com a União "
            "em razão de calamidade pública"_s },
    };
    for (const QString &marca : codigos("3101, 3111, 3121, 3201, 3202, 3211, 3221"))
        proprias.insert(marca, marcasDetalhe().value(marca) + emergencia);
    run.bloco({ Tabela::Fonro, Guarda::Nenhuma, u"SELECT * FROM FONRO"_s, marcas(marcas2024, proprias) });
}

void rsDesde2025(SeedingRun &run)
{
    if (!run.abre(u"SELECT FONCODIGO FROM FONCODIGO WHERE FONCODIGO = '1546' "_s))
        return;
    // Only the session's codes: in the multi-database layout another number's codes are not removed.
    run.executa(u" DELETE FROM FONCODIGO WHERE  SUBSTRING(FONCODIGO FROM 1 FOR 1) = '0'  AND FONCODIGO NOT IN "
                "(SELECT FONCODIGO FROM PPA_ACOES)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON)  AND FONCODIGO "
                "NOT IN (SELECT FONCODIGO FROM DESCON_DETALHE)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM "
                "CADCONV_DETALHE)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESDIS)  AND FONCODIGO NOT IN (SELECT "
                "FONCODIGO FROM DESORC)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM EXTRA)  AND FONCODIGO NOT IN "
                "(SELECT FONCODIGO FROM RECDIS)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECORC)"_s
        + run.filtroDB({}, u"AND"_s));
    const QString fundeb = u"TRANSFERÊNCIAS DO FUNDEB - COMPLEMENTAÇÃO DA UNIÃO - ETI"_s;
    const QString propag = u"TRANSFERÊNCIAS DO FUNDO DE EQUALIZAÇÃO FEDERATIVA (FEF) - LC Nº 212/2025 - PROPAG"_s;
    const QString cessao = u"RECURSOS DE ALIENAÇÃO DE ATIVOS - CESSÃO DE DIREITOS CREDITÓRIOS"_s;
    run.carrega(u"SELECT * FROM FONCODIGO"_s);
    run.escreve(Tabela::Foncodigo,
        { { u"1546"_s, u"P"_s, fundeb, u"N"_s }, { u"2546"_s, u"P"_s, fundeb, u"N"_s },
            { u"1722"_s, u"P"_s, propag, u"N"_s }, { u"2722"_s, u"P"_s, propag, u"N"_s },
            { u"1762"_s, u"P"_s, cessao, u"N"_s }, { u"2762"_s, u"P"_s, cessao, u"N"_s } });
}

} // namespace

void secaoRS(SeedingRun &run)
{
    const int ano = run.exercicio();
    if (ano == 2023) {
        rs2023(run);
        run.fecha();
    } else if (ano == 2024) {
        rs2024(run);
        run.fecha();
    } else if (ano > 2024) {
        rsDesde2025(run);
    }
}

} // namespace validation::seeding
