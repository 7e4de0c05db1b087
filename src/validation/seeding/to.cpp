// Tocantins: the new-model use indicators, source groups, detail codes and resource-origin code from 2022.
#include "seeding.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

// The detail codes of 2022, and those written from 2025.
const Lista &codigos2022()
{
    // The table is built on the first call and the same object is handed out afterwards. Values go
    // in by position: the code comes first and the description third, which is the pair
    // codigosDesde2023 later matches and rewrites as linha.a and linha.c. A value left out of a
    // row would shift the ones after it.
    static const Lista linhas {
        { u"0000"_s, u"P"_s, u"SEM MARCADOR"_s, u"N"_s },
        { u"1001"_s, u"P"_s, u"Recursos destinados a Manutenção e Desenvolvimento do Ensino - MDE"_s, u"N"_s },
        { u"1002"_s, u"P"_s, u"Recursos destinados a Ações e Serviços Públicos de Saúde - ASPS"_s, u"N"_s },
        { u"1070"_s, u"P"_s,
            u"Identificação do percentual aplicado no pagamento da remuneração dos profissionais da educação básica em efetivo exercício (70%)."_s,
            u"N"_s },
        { u"1111"_s, u"P"_s,
            u"Benefícios previdenciários - Poder Executivo – Fundo em Capitalização (Plano Previdenciário)"_s, u"N"_s },
        { u"1121"_s, u"P"_s,
            u"Benefícios previdenciários - Poder Legislativo – Fundo em Capitalização (Plano Previdenciário)"_s,
            u"N"_s },
        { u"1122"_s, u"P"_s,
            u"Benefícios previdenciários - Tribunal de Contas – Fundo em Capitalização (Plano Previdenciário)"_s,
            u"N"_s },
        { u"1123"_s, u"P"_s,
            u"Benefícios previdenciários - Tribunal de Contas dos Municípios – Fundo em Capitalização (Plano Previdenciário)"_s,
            u"N"_s },
        { u"1124"_s, u"P"_s,
            u"Benefícios previdenciários - Ministério Público de Contas – Fundo em Capitalização (Plano Previdenciário)"_s,
            u"N"_s },
        { u"1125"_s, u"P"_s,
            u"Benefícios previdenciários - Ministério Público de Contas dos Municípios – Fundo em Capitalização (Plano Previdenciário)"_s,
            u"N"_s },
        { u"1131"_s, u"P"_s,
            u"Benefícios previdenciários - Tribunal de Justiça – Fundo em Capitalização (Plano Previdenciário)"_s,
            u"N"_s },
        { u"1132"_s, u"P"_s,
            u"Benefícios previdenciários - Tribunal de Justiça Militar – Fundo em Capitalização (Plano Previdenciário)"_s,
            u"N"_s },
        { u"1141"_s, u"P"_s,
            u"Benefícios previdenciários - Ministério Público – Fundo em Capitalização (Plano Previdenciário)"_s,
            u"N"_s },
        { u"1151"_s, u"P"_s,
            u"Benefícios previdenciários - Defensoria Pública - Fundo em Capitalização (Plano Previdenciário)"_s,
            u"N"_s },
        { u"2111"_s, u"P"_s, u"Benefícios previdenciários - Poder Executivo - Fundo em Repartição (Plano Financeiro)"_s,
            u"N"_s },
        { u"2121"_s, u"P"_s,
            u"Benefícios previdenciários - Poder Legislativo - Fundo em Repartição (Plano Financeiro)"_s, u"N"_s },
        { u"2122"_s, u"P"_s,
            u"Benefícios previdenciários - Tribunal de Contas - Fundo em Repartição (Plano Financeiro)"_s, u"N"_s },
        { u"2123"_s, u"P"_s,
            u"Benefícios previdenciários - Tribunal de Contas dos Municípios - Fundo em Repartição (Plano Financeiro)"_s,
            u"N"_s },
        { u"2124"_s, u"P"_s,
            u"Benefícios previdenciários - Ministério Público de Contas - Fundo em Repartição (Plano Financeiro)"_s,
            u"N"_s },
        { u"2125"_s, u"P"_s,
            u"Benefícios previdenciários - Ministério Público de Contas dos Municípios - Fundo em Repartição (Plano Financeiro)"_s,
            u"N"_s },
        { u"2131"_s, u"P"_s,
            u"Benefícios previdenciários - Tribunal de Justiça - Fundo em Repartição (Plano Financeiro)"_s, u"N"_s },
        { u"2132"_s, u"P"_s,
            u"Benefícios previdenciários - Tribunal de Justiça Militar - Fundo em Repartição (Plano Financeiro)"_s,
            u"N"_s },
        { u"2141"_s, u"P"_s,
            u"Benefícios previdenciários - Ministério Público - Fundo em Repartição (Plano Financeiro)"_s, u"N"_s },
        { u"2151"_s, u"P"_s,
            u"Benefícios previdenciários - Defensoria Pública - Fundo em Repartição (Plano Financeiro)"_s, u"N"_s },
        { u"3110"_s, u"P"_s, u"Emendas Individuais"_s, u"N"_s },
        { u"3120"_s, u"P"_s, u"Emendas de Bancada"_s, u"N"_s },
        { u"9010"_s, u"P"_s, u"Cota-Parte do Instituto Nacional do Desenvolvimento do Desporto - INDESP"_s, u"N"_s },
        { u"9011"_s, u"P"_s, u"Recursos do Fundo de Segurança Pública"_s, u"N"_s },
        { u"9012"_s, u"P"_s, u"Recursos do Fundo de Amparo ao Trabalhador - FAT"_s, u"N"_s },
        { u"9013"_s, u"P"_s, u"Cessão Onerosa do Bônus de Assinatura do Pré-Sal"_s, u"N"_s },
        { u"9014"_s, u"P"_s, u"Fundo Penitenciário"_s, u"N"_s },
        { u"9015"_s, u"P"_s, u"Auxílio Financeiro ao Setor Cultural em função da COVID 19 - Lei Aldir Blanc "_s,
            u"N"_s },
        { u"9016"_s, u"P"_s, u"Assistência Médica"_s, u"N"_s },
        { u"9017"_s, u"P"_s, u"Recursos Próprios - Fundos"_s, u"N"_s },
        { u"9018"_s, u"P"_s, u"Compensação Ambiental"_s, u"N"_s },
        { u"9019"_s, u"P"_s, u"Recursos Próprios - Autarquias"_s, u"N"_s },
        { u"9020"_s, u"P"_s, u"Enfrentamento Covid-19 (Estado)"_s, u"N"_s },
    };
    // The reference points to the shared constant table, so a caller that needs other wording has
    // to work on its own copy, as codigosDesde2023 does.
    return linhas;
}

// These 22 codes do not overlap with the table of 2022, so the two can be joined without a code
// appearing twice. The rows carry no starting year here; codigosDesde2023 sets it on its copy, and
// the table should not be written without that step.
const Lista &codigosDesde2025()
{
    static const Lista linhas {
        { u"2211"_s, u"P"_s, u"Benefícios previdenciários - Militares SPSM"_s, u"N"_s },
        { u"2301"_s, u"P"_s,
            u"Identificação das despesas com implementação e expansão de matrículas da educação profissional técnica de nível médio – Propag"_s,
            u"N"_s },
        { u"2302"_s, u"P"_s,
            u"Identificação dos investimentos em infraestrutura para universalização do ensino infantil – Propag"_s,
            u"N"_s },
        { u"2303"_s, u"P"_s,
            u"Identificação dos investimentos em infraestrutura para universalização da educação em tempo integral – Propag"_s,
            u"N"_s },
        { u"2304"_s, u"P"_s, u"Identificação dos investimentos em adaptação às mudanças climáticas – Propag"_s,
            u"N"_s },
        { u"2305"_s, u"P"_s, u"Identificação dos investimentos em universidades estaduais – Propag"_s, u"N"_s },
        { u"2306"_s, u"P"_s, u"Identificação dos investimentos em saneamento – Propag"_s, u"N"_s },
        { u"2307"_s, u"P"_s, u"Identificação dos investimentos em habitação – Propag"_s, u"N"_s },
        { u"2308"_s, u"P"_s, u"Identificação dos investimentos em transportes – Propag"_s, u"N"_s },
        { u"2309"_s, u"P"_s, u"Identificação dos investimentos em segurança pública – Propag"_s, u"N"_s },
        { u"3101"_s, u"P"_s, u"Identificação das transferências da União para enfrentamento à calamidade pública."_s,
            u"N"_s },
        { u"3111"_s, u"P"_s,
            u"Identificação das Transferências da União decorrentes de emendas parlamentares individuais - calamidade pública."_s,
            u"N"_s },
        { u"3121"_s, u"P"_s,
            u"Identificação das Transferências da União decorrentes de emendas parlamentares de bancada - calamidade pública."_s,
            u"N"_s },
        { u"3130"_s, u"P"_s,
            u"Identificação das Transferências da União decorrentes de emendas parlamentares de comissão."_s, u"N"_s },
        { u"3140"_s, u"P"_s,
            u"Identificação das Transferências da União decorrentes de emendas parlamentares de relator."_s, u"N"_s },
        { u"3201"_s, u"P"_s, u"Identificação das transferências do Estado para enfrentamento à calamidade pública."_s,
            u"N"_s },
        { u"3202"_s, u"P"_s,
            u"Identificação das transferências de municípios e de demais instituições para enfrentamento à calamidade pública."_s,
            u"N"_s },
        { u"3210"_s, u"P"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares individuais."_s,
            u"N"_s },
        { u"3211"_s, u"P"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares individuais - calamidade pública."_s,
            u"N"_s },
        { u"3220"_s, u"P"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares de bancada."_s,
            u"N"_s },
        { u"3221"_s, u"P"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares de bancada - calamidade pública."_s,
            u"N"_s },
        { u"5001"_s, u"P"_s,
            u"Identificação das receitas de compensação de precatórios com dívida ativa - Art. 105 ADCT - CF, de 1988."_s,
            u"N"_s },
    };
    return linhas;
}

// All 59 codes of the two tables are named here: the 37 of 2022 and the 22 of codigosDesde2025.
// The newer ones stand between 3120 and 9010, whereas plain joining of the tables would put them
// after 9020. A code added to either table needs its entry here as well. The pieces are joined by
// the compiler into one string, so the comma and blank closing each piece matter: without them
// 2123 and 2124 would run together as 21232124.
const char *const codigosDesde2023Lista
    = "0000, 1001, 1002, 1070, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, 2111, 2121, 2122, 2123, "
      "2124, 2125, 2131, 2132, 2141, 2151, 3110, 3120, 2211, 2301, 2302, 2303, 2304, 2305, 2306, 2307, 2308, 2309, "
      "3101, 3111, 3121, 3130, 3140, 3201, 3202, 3210, 3211, 3220, 3221, 5001, 9010, 9011, 9012, 9013, 9014, 9015, "
      "9016, 9017, 9018, 9019, 9020";

// Builds one table for the exercises from 2023 on, out of the 2022 rows with two descriptions
// replaced and the later rows stamped with their first year. The result is a new list on each
// call, so the static tables behind it stay as they are.
Lista codigosDesde2023()
{
    // A copy is taken because the loop below rewrites descriptions, while secaoTO still passes
    // codigos2022 with its own wording for the exercise 2022.
    Lista tabela = codigos2022();
    for (Linha &linha : tabela) {
        // Of the 2022 rows, just 3110 and 3120 take their text from detalhesDesde2022, looked up
        // by the code itself; the other 35 keep the description they had.
        if (linha.a == u"3110"_s)
            linha.c = detalhesDesde2022().value(linha.a);
        if (linha.a == u"3120"_s)
            linha.c = detalhesDesde2022().value(linha.a);
    }
    // Copied for the same reason as above: the starting year goes on these rows and not on the
    // static table. 2025 is also the year at which secaoTO changes its marker queries, so the two
    // have to move together.
    Lista novos = codigosDesde2025();
    for (Linha &linha : novos)
        linha.desde = 2025;
    // The joined rows already hold their new texts and years at this point; changes made to tabela
    // or novos after this line would not reach the result.
    return escolhe(tabela + novos, codigosDesde2023Lista);
}

const char *const grupos2022Lista
    = "500, 501, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, 601, "
      "602, 603, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 665, 669, 700, 701, 702, 703, 704, 705, 706, "
      "707, 708, 709, 710, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, 761, 799, 800, 801, 802, 803, "
      "860, 861, 862, 869, 880, 898, 899";
// Against the list of 2022, this one leaves out 704 and adds 23 groups. Eight of those are the
// ones gruposDesde2023 marks as starting in 2025; the other fifteen, 502, 604, 605, 662 and 711 to
// 721, belong to 2023 already.
const char *const gruposDesde2023Lista
    = "500, 501, 502, 503, 540, 541, 542, 543, 544, 545, 546, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, "
      "576, 599, 600, 601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, "
      "700, 701, 702, 703, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, 722, "
      "747, 748, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, 761, 762, 799, 800, 801, 802, 803, 804, "
      "860, 861, 862, 869, 880, 898, 899";

// The groups from 2023 keep the wording of 2022, except these.
Lista gruposDesde2023()
{
    // The texts are changed in a local copy, so the 2022 branch of secaoTO, which passes
    // gruposTextos2022 directly, keeps the earlier wording. Groups 573 and 635 are in both lists
    // and therefore read differently by exercise, while 604 and 721 are only in the list from
    // 2023.
    Descricoes textos = gruposTextos2022();
    textos.insert(u"573"_s,
        u"Royalties e Participação Especial de Petróleo e Gás Natural Vinculados à Educação - Lei nº 12.858/2013"_s);
    textos.insert(u"604"_s,
        u"Transferências provenientes do Governo Federal destinadas ao vencimento dos agentes comunitários de saúde "
        "e dos agentes de combate às endemias "_s);
    textos.insert(u"635"_s,
        u"Royalties e Participação Especial de Petróleo e Gás Natural vinculados à Saúde - Lei nº 12.858/2013"_s);
    textos.insert(u"721"_s, u"Transferências da União Referentes a Cessão Onerosa de Petróleo - Lei nº 13.885/2019"_s);
    // The groups are built first with their texts, then the eight named here are tied to 2025.
    // Each of them must also be in gruposDesde2023Lista. 546 and 804, the markers secaoTO looks
    // for from 2025, are among them.
    return aPartirDe(
        grupos(gruposDesde2023Lista, gruposDesde2022(), textos), 2025, "503, 545, 546, 722, 747, 748, 762, 804");
}

// Whether any of the marker queries returns no row; every query runs.
bool faltaAlgum(SeedingRun &run, const QStringList &marcadores)
{
    bool falta = false;
    // The query call stands to the left of the "or" so that it is evaluated on each pass; the
    // other way round, the first missing marker would stop the later queries from running. With
    // 546 missing and 804 present, the passes give true and then false or true, so the answer
    // stays true. An empty list of markers gives false.
    for (const QString &marcador : marcadores)
        falta = run.abre(marcador) || falta;
    return falta;
}

} // namespace

// Fills the four reference tables in a fixed order: use indicators, groups, detail codes, resource
// origin. The first and last are handled alike for every exercise from 2022, while groups and
// codes depend on the year. Exercises before 2022 leave without a query.
void secaoTO(SeedingRun &run)
{
    const int ano = run.exercicio();
    if (ano < 2022)
        return;
    // The marker asks for code 9 together with this exact description, so a row 9 stored under
    // another description does not count as a match.
    run.bloco({ Tabela::Foninduso, Guarda::MarcadorEntaoTabela,
        u"select * from foninduso where foninduso = 9 and descricao = 'Recursos Condicionados' "_s, usosDesde2022(), {},
        u"select * from foninduso"_s });
    // One marker per table is enough for 2022, so bloco takes the guard and the rows together. The
    // other branch spells the steps out because from 2025 a table has several markers to look for.
    if (ano == 2022) {
        run.bloco({ Tabela::Fongrupo, Guarda::MarcadorEntaoTabela, u"select * from fongrupo where fongrupo = '500' "_s,
            grupos(grupos2022Lista, gruposDesde2022(), gruposTextos2022()), {}, u"select * from fongrupo"_s });
        run.bloco({ Tabela::Foncodigo, Guarda::MarcadorEntaoTabela,
            u"SELECT * FROM FONCODIGO WHERE FONCODIGO = '9020' "_s, codigos2022(), {}, u"SELECT * FROM FONCODIGO"_s });
    } else {
        // 604 is not among the groups of 2022, so a table filled for that exercise alone still
        // gets the groups of 2023. From 2025 the test moves to 546 and 804, which start in that
        // year, and either one missing is enough to write the groups again.
        const QStringList marcadoresGrupo = ano < 2025
            ? QStringList { u"select * from fongrupo where fongrupo = '604' "_s }
            : QStringList { u"select * from fongrupo where fongrupo = '546' "_s,
                  u"select * from fongrupo where fongrupo = '804' "_s };
        if (faltaAlgum(run, marcadoresGrupo)) {
            // The whole table is loaded, not just the marker row, and this comes before the
            // writing. The row writes declared in the class look a key up among the loaded rows
            // and append it when it is not found, so they depend on seeing the stored rows.
            run.carrega(u"select * from fongrupo"_s);
            run.escreve(Tabela::Fongrupo, gruposDesde2023());
        }
        // 9020 is also in the table of 2022, so in 2023 and 2024 a database that already has it is
        // left as it stands. From 2025 three codes that exist only in codigosDesde2025 are looked
        // for, and the absence of any one of them brings the full table back through
        // codigosDesde2023.
        const QStringList marcadoresCodigo = ano < 2025
            ? QStringList { u"SELECT * FROM FONCODIGO WHERE FONCODIGO = '9020' "_s }
            : QStringList { u"SELECT * FROM FONCODIGO WHERE FONCODIGO = '3130' "_s,
                  u"SELECT * FROM FONCODIGO WHERE FONCODIGO = '2301' "_s,
                  u"SELECT * FROM FONCODIGO WHERE FONCODIGO = '5001' "_s };
        if (faltaAlgum(run, marcadoresCodigo)) {
            run.carrega(u"SELECT * FROM FONCODIGO"_s);
            run.escreve(Tabela::Foncodigo, codigosDesde2023());
        }
    }
    // Placed after the year split, so it runs for each exercise from 2022. The table gets a single
    // row, code 0, and unlike the blocks above there is no second query on the full table.
    run.bloco({ Tabela::Fonro, Guarda::Marcador, u"select * from fonro where fonro = 0"_s, { { u"0"_s } } });
}

} // namespace validation::seeding
