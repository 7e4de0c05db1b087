// Bahia: the special federal transfer detail code from 2020, and the national classification from 2023 (use
// indicators, source groups, detail marks). Alagoas: the eight-digit resource-origin codes from 2022.
#include "seeding.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

const char *const gruposBA
    = "500, 501, 502, 503, 540, 541, 542, 543, 544, 545, 546, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, "
      "576, 599, 600, 601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, "
      "700, 701, 702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, "
      "747, 748, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, 761, 799, 800, 801, 802, 803, 860, 861, "
      "862, 869, 880, 898, 899";
const char *const marcasBA = "0, 1001, 1002, 1070, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, 2111, "
                             "2121, 2122, 2123, 2124, 2125, 2131, 2132, 2141, 2151, 3110, 3120, 3130, 3140, 3210, 3220";
const char *const terminacoesAL
    = "5000000, 5001001, 5001002, 5010000, 5400000, 5401070, 5410000, 5411070, 5420000, 5421070, 5430000, 5440000, "
      "5500000, 5510000, 5520000, 5530000, 5690000, 5700000, 5710000, 5720000, 5730000, 5740000, 5750000, 5760000, "
      "5990000, 5993110, 5993120, 6000000, 6010000, 6020000, 6030000, 6210000, 6220000, 6310000, 6320000, 6330000, "
      "6340000, 6350000, 6360000, 6590000, 6593110, 6593120, 6600000, 6610000, 6650000, 6690000, 6693110, 6693120, "
      "7000000, 7010000, 7020000, 7030000, 7040000, 7050000, 7063110, 7070000, 7080000, 7090000, 7100000, 7490000, "
      "7500000, 7510000, 7520000, 7530000, 7540000, 7550000, 7560000, 7570000, 7580000, 7590000, 7600000, 7610000, "
      "7990000, 8000000, 8001111, 8001121, 8001122, 8001124, 8001131, 8001132, 8001141, 8001151, 8010000, 8012111, "
      "8012121, 8012122, 8012124, 8012131, 8012132, 8012141, 8012151, 8020000, 8030000, 8600000, 8610000, 8620000, "
      "8690000, 8800000, 8980000, 8990000";

const QString naoExecutavel = u" (NÃO PASSÍVEL DE EXECUÇÃO ORÇAMENTÁRIA)"_s;

Descricoes gruposProprios()
{
    Descricoes proprios { { u"546"_s, u"Transferências do FUNDEB - Complementação da União - ETI"_s },
        { u"860"_s, u"Recursos Extraorçamentários Vinculados a Precatórios"_s + naoExecutavel },
        { u"899"_s, u"Outros Recursos Vinculados"_s } };
    for (const QString &grupo : codigos("861, 862, 869, 898"))
        proprios.insert(grupo, gruposDesde2022().value(grupo) + naoExecutavel);
    return proprios;
}

void bahiaDesde2023(SeedingRun &run)
{
    const int ano = run.exercicio();
    run.bloco({ Tabela::Foninduso, Guarda::MarcadorEntaoTabela, u"select * from foninduso where foninduso = 9"_s,
        { { u"1"_s, u"Recursos do Exercício Corrente ou Recursos de Exercícios Anteriores Comprometidos"_s },
            { u"2"_s, u"Recursos de Exercícios Anteriores Não Comprometidos (Livres)"_s },
            { u"9"_s, u"Recursos Condicionados"_s } },
        {}, u"select * from foninduso"_s });
    run.fecha();

    bool vazio = run.abre(u"select fongrupo from fongrupo where fongrupo = '605' "_s);
    if (!vazio && ano > 2023) {
        vazio = run.abre(u"select fongrupo from fongrupo where fongrupo = '704' "_s)
            || run.abre(u"select fongrupo from fongrupo where fongrupo = '546' "_s);
    }
    if (vazio) {
        run.carrega(u"select * from fongrupo"_s);
        Lista linhas = grupos(gruposBA, gruposDesde2022(), gruposProprios());
        linhas = aPartirDe(aPartirDe(aPartirDe(linhas, 2024, "503, 720, 721"), 2025, "545, 747, 748"), 2026, "546");
        run.escreve(Tabela::Fongrupo, linhas);
    }
    run.fecha();

    run.bloco({ Tabela::Fonro, Guarda::MarcadorEntaoTabela,
        ano < 2025 ? u"SELECT * FROM FONRO WHERE FONRO = '7000' "_s : u"SELECT * FROM FONRO WHERE FONRO = '3030' "_s,
        aPartirDe(pares(marcasBA, marcasDetalhe()), 2025, "3130, 3140"), u"FONRO"_s, u"SELECT * FROM FONRO"_s });
    run.fecha();
}

} // namespace

void secaoBA(SeedingRun &run)
{
    const int ano = run.exercicio();
    if (ano > 2019) {
        run.bloco({ Tabela::Foncodigo, Guarda::Marcador, u"select * from foncodigo where foncodigo = '55'"_s,
            { { u"55"_s, u"P"_s, u"TRANSFERÊNCIA ESPECIAL DA UNIÃO - EMENDAS"_s, u"N"_s } } });
    }
    if (ano > 2022)
        bahiaDesde2023(run);
}

void secaoAL(SeedingRun &run)
{
    if (run.exercicio() <= 2021)
        return;
    const QString lc173 = u"Transferências da União – inciso I do art. 5º da Lei Complementar 173/2020"_s;
    Lista linhas = origensPorUso(codigos(terminacoesAL), u"12"_s, gruposDesde2022(),
        { { u"7063110"_s, u"Transferência Especial da União"_s }, { u"7070000"_s, lc173 },
            { u"8990000"_s, u"Outros Recursos Vinculados"_s } },
        u"7070000"_s);
    // The previous-exercise twin of 17070000 carries the detail 7071.
    for (Linha &linha : linhas) {
        if (linha.a == u"27070000"_s)
            linha.a = u"27077071"_s;
    }
    run.bloco({ Tabela::Fonro, Guarda::Nenhuma, u"select * from fonro"_s, linhas });
}

} // namespace validation::seeding
