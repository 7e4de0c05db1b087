// Mato Grosso do Sul: small lists completing the state's own groups, two-digit codes and application-code groups
// from 2019 to 2022, each written when its guard finds rows missing; from 2023 the national sources and
// identification codes.
#include "seeding.h"

#include "validation/codeset.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

// Opening step shared by the sections up to 2022: the set left open is closed, the query loaded
// and the result indexed by its key field. Query and key must belong to the same table.
void abreComChave(SeedingRun &run, const QString &sql, const QString &chave)
{
    run.fecha();
    run.carrega(sql);
    run.indice(chave);
}

// ------------------------------------------------------------------------------------------------ 2019 to 2022

const char *const codigosTodos = "00, 01, 04, 13, 15, 18, 19, 20, 24, 32, 47, 48, 02, 12, 14, 21, 25, 31, 33, 54, 22, "
                                 "26, 29, 34, 82, 03, 41, 42, 43, 44, 90, 91, 92, 93, 84, 85, 86, 05, 10, 16, 17, 23, "
                                 "27, 28, 30, 50, 51, 60, 61, 70, 71, 80, 81, 88, 89, 94";

// Builds the common list in the order of codigosTodos, which is not numeric (02 comes after 48, 94
// stands last). Nine codes have their text here; for the others, such as 01 or 15, the lookup
// depends on what completa returns.
Lista codigosDeTodoAno()
{
    const Descricoes textos = completa(codigosTodos,
        { { u"00"_s, u"Recursos Ordinários"_s },
            { u"18"_s,
                u"Transferências do FUNDEB - (aplicação na remuneração e aperfeiçoamento dos profissionais do "
                "Magistério em efetivo exercício na Educação Básica – 60%)"_s },
            { u"19"_s, u"Transferências do FUNDEB - (aplicação em outras despesas da Educação Básica – 40%)"_s },
            { u"32"_s, u"Outros Recursos Vinculados á Educação"_s },
            { u"54"_s, u"Transferências Fundo a Fundo de Recursos do SUS provenientes dos Governos Municipais"_s },
            { u"61"_s, u"Transferência de Consórcio – Contrato de Rateio"_s },
            { u"80"_s, u"Transferências do Estado - FUNDERSUL"_s },
            { u"88"_s, u"Transferências de recurso do Estado não classificáveis nos itens anteriores"_s },
            { u"94"_s, u"Outras Receitas Não - Primárias"_s } },
        u"Fonte de recursos"_s);
    Lista linhas;
    for (const QString &codigo : codigos(codigosTodos)) {
        const bool vinculado = codigo == u"18" || codigo == u"19";
        linhas.push_back({ codigo, u"P"_s, textos.value(codigo), vinculado ? u"S"_s : QString() });
    }
    return linhas;
}

// Rows of kind P for the codes a single year adds, with S on those also named in vinculados. With
// "59, 62" in 2022, codes 59 and 62 get S while 63, 64 and 66 get a null string there.
Lista codigosComVinculo(std::initializer_list<std::pair<const char *, QString>> codigos, const char *vinculados)
{
    // The parameter codigos hides the splitting function of the same name, so the call has to be
    // qualified with seeding.
    const QStringList comVinculo = seeding::codigos(vinculados);
    Lista linhas;
    for (const auto &[codigo, texto] : codigos) {
        const QString chave = QString::fromLatin1(codigo);
        linhas.push_back({ chave, u"P"_s, texto, comVinculo.contains(chave) ? u"S"_s : QString() });
    }
    return linhas;
}

const char *const gruposAte2020 = "002, 003, 004, 005, 006, 007, 008, 009, 010, 011, 012, 013, 014, 015, 016, 017, "
                                  "019, 020, 021, 023, 024, 025, 027, 028, 029, 031, 032, 036, 037, 038, 049, 050, "
                                  "051, 052, 053, 056, 057, 071, 072, 074, 075, 076, 501, 502, 515, 000";
// Written in 2020 on top of gruposAte2020. Codes 002 and 515 stand in both lists, with other texts
// in nomes2020, so the order of the two writes in ate2022 matters for them.
const char *const grupos2020 = "002, 083, 084, 085, 086, 087, 111, 121, 211, 212, 310, 311, 312, 515, 331, 332, 333, "
                               "334, 335, 336, 337, 338, 339";
// Takes the place of both earlier lists from 2021 on: 008 to 017, 020, 057 and 331 to 333 are left
// out, while 018, 039 to 048, 340 and 341 are new and get their names in nomesDesde2021.
const char *const gruposDesde2021 = "002, 003, 004, 005, 006, 007, 018, 019, 021, 023, 024, 025, 027, 028, 029, 031, "
                                    "032, 036, 037, 038, 039, 040, 041, 042, 043, 044, 045, 046, 047, 048, 049, 050, "
                                    "051, 052, 053, 056, 071, 072, 074, 075, 076, 083, 084, 085, 086, 087, 111, 121, "
                                    "211, 212, 310, 311, 312, 334, 335, 336, 337, 338, 339, 340, 341, 501, 502, 515, "
                                    "000";

const Descricoes &nomesAte2020()
{
    static const Descricoes tabela = completa(gruposAte2020,
        { { u"002"_s, u"Programa Educação de Jovens e Adultos - PEJA"_s },
            { u"008"_s,
                u"Componente Piso da Atenção Básica Fixo – PAB Fixo - (Bloco de Custeio das Ações e Serviços Públicos "
                "de Saúde)"_s },
            { u"036"_s, u"Remuneração de Depósitos Bancários - FUNDEB 60%"_s },
            { u"037"_s, u"Remuneração de Depósitos Bancários - FUNDEB 40%"_s },
            { u"038"_s, u"Remuneração de Depósitos Bancários – Demais Aplicações"_s },
            { u"075"_s, u"Royalties Petróleo Educação – lei nº 12.858/2013"_s },
            { u"076"_s, u"Royalties Petróleo Saúde - lei nº 12.858/2013"_s },
            { u"501"_s, u"Recursos provenientes do FUNDERSUL"_s },
            { u"502"_s, u"Recursos provenientes do FUNDERSUL"_s },
            { u"515"_s, u"Recursos ordinários - DRM - (Desvinculação das Receitas dos Municípios)"_s },
            { u"000"_s, u"Recursos que não se enquadram nos Detalhamentos anteriores"_s } },
        u"Detalhamento da destinação de recursos"_s);
    return tabela;
}

const Descricoes &nomes2020()
{
    // All codes of grupos2020 have their text here, so the table does without completa; a code
    // added to that list needs an entry here, or it is written with an empty name.
    static const Descricoes tabela {
        { u"002"_s,
            u"Programa de Apoio aos Sistemas de Ensino para Atendimento à Educação de Jovens e Adultos -PEJA"_s },
        { u"083"_s, u"Programa Nacional de Inclusão de Jovens – Projovem Urbano"_s },
        { u"084"_s, u"Programa Nacional de Inclusão de Jovens - Projovem Campo"_s },
        { u"085"_s, u"Programa Brasil Alfabetizado - PBA"_s },
        { u"086"_s, u"Programa de Apoio ao Transporte Escolar para Educação Básica - CAMINHO DA ESCOLA"_s },
        { u"087"_s,
            u"Programa Nacional de Reestruturação e Aquisição de Equipamentos para a Rede Escolar Pública de Educação "
            "Infantil - Proinfância"_s },
        { u"111"_s, u"Benefícios Previdenciários - Poder Executivo – Plano Previdenciário"_s },
        { u"121"_s, u"Benefícios Previdenciários - Poder Legislativo – Plano Previdenciário"_s },
        { u"211"_s, u"Benefícios Previdenciários - Poder Executivo - Plano Financeiro"_s },
        { u"212"_s, u"Benefícios Previdenciários - Poder Legislativo - Plano Financeiro"_s },
        { u"310"_s, u"Transferências da União decorrente da Lei Complementar nº176/2020"_s },
        { u"311"_s, u"Transferências da União decorrentes de emedas parlamentares individuais."_s },
        { u"312"_s, u"Transferências da União decorrentes de emedas parlamentares de bancada"_s },
        { u"515"_s, u"DRM - Desvinculação das Receitas dos Municípios (Recursos ordinários)"_s },
        { u"331"_s,
            u"Ações de saúde p/ o enfrentamento do COVID 19 (Bloco de Custeio das Ações e Serv. Púb. de Saúde)"_s },
        { u"332"_s,
            u"Comp. Limite Financeiro da MAC - COVID 19 (Bloco de Custeio das Ações e Serviços Públicos de Saúde)"_s },
        { u"333"_s,
            u"Invest. na Rede de Serv. de Saúde - COVID 19 (Bloco de Investimento na Rede de Serviços Públicos de "
            "Saúde)"_s },
        { u"334"_s, u"Transf. da União decorrentes de emendas parlamentares individuais - COVID 19"_s },
        { u"335"_s, u"Transf. da União decorrentes de emendas parlamentares de bancada - COVID 19"_s },
        { u"336"_s, u"Recursos destinados ao enfrentamento do Coronavírus (Covid-19)"_s },
        { u"337"_s,
            u"Aplicação dos Recursos da Suspensão do Pagamento de Dívidas, nos termos da LC nº 173/2020 (Art. 2º, §1º "
            "inciso II e § 5º)"_s },
        { u"338"_s,
            u"Aplicação dos Recursos da Suspensão do Pagamento de Dívidas dos Municípios com a Previdência Social e "
            "suspensão do Pagamento de Obrigações Previdenciárias Patronais, nos termos da LC nº 173/2020 (Art. 9º "
            "caput e § 2º)"_s },
        { u"339"_s,
            u" Recursos para aplicação em ações emergenciais destinadas ao setor cultural (Lei nº 14.017/2020)"_s },
    };
    return tabela;
}

// Lays names over each other, later ones replacing earlier ones for the same code. Codes that
// gruposDesde2021 no longer has, such as 331, stay in the map but are not written, since
// gruposAplicacao goes by the list.
Descricoes nomesDesde2021()
{
    Descricoes nomes = nomesAte2020();
    nomes.insert(nomes2020());
    const QString manutencao = u"Bloco de Manutenção das Ações e Serviços Públicos de Saúde"_s;
    const QString estruturacao = u"Bloco de Estruturação da Rede de Serviços Públicos de Saúde"_s;
    // Five areas with two blocks each use up ten numbers in a row, 39 to 48.
    int grupo = 39;
    for (const QString &area : { u"Atenção primária"_s, u"Atenção especializada"_s, u"Assistência Farmacêutica"_s,
             u"Vigilância em Saúde"_s, u"Gestão do SUS"_s }) {
        // The width of 3 with a zero fill turns 39 into 039. Atenção primária gets 039 and 040,
        // Gestão do SUS 047 and 048; reordering the areas or the two inserts would move the texts
        // to other codes.
        nomes.insert(QStringLiteral("%1").arg(grupo++, 3, 10, QLatin1Char('0')), area + u" - "_s + manutencao);
        nomes.insert(QStringLiteral("%1").arg(grupo++, 3, 10, QLatin1Char('0')), area + u" - "_s + estruturacao);
    }
    // This layer has to come last: nomes2020 has just brought its own texts for 002 and 515, and
    // here the ones used up to 2020 return. For 339, mid(1) drops the leading space of the 2020
    // text. The guard in ate2022 compares the text of 036 exactly, so the two must change
    // together.
    nomes.insert({ { u"002"_s, u"Programa Educação de Jovens e Adultos - PEJA"_s },
        { u"036"_s, u"Remuneração de Depósit Banc - FUNDEB 70%"_s },
        { u"037"_s, u"Remuneração de Depósit Banc - FUNDEB 30%"_s }, { u"339"_s, nomes2020().value(u"339"_s).mid(1) },
        { u"515"_s, u"Recursos ordinários - DRM - (Desvinculação das Receitas dos Municípios)"_s },
        { u"018"_s, u"Gestão e desenvolvimento de tecnologias em Saúde no SUS - "_s + estruturacao },
        { u"340"_s, u"Recursos do "_s + manutencao + u" destinado ao enfrentamento do Coronavírus - COVID 19"_s },
        { u"341"_s, u"Recursos do "_s + estruturacao + u" destinado ao enfrentamento do Coronavírus - COVID 19"_s } });
    return nomes;
}

// The group lists: each group with its code 000 named like it.
Lista gruposAplicacao(const char *lista, const Descricoes &nomes)
{
    Lista linhas;
    for (const QString &grupo : codigos(lista))
        linhas.push_back({ grupo, nomes.value(grupo) });
    return linhas;
}

// Goes through FONGRUPO, FONCODIGO and VINGRUPO in turn. Each list has its own guard, so a
// database that already holds some of them receives just the others.
void ate2022(SeedingRun &run, int ano)
{
    run.fecha();
    // Either of the two groups is enough to skip the block, so a database with just group 1 is
    // left as it is.
    if (!run.encontra(u"SELECT 1 FROM FONGRUPO WHERE FONGRUPO IN (1, 2)"_s)) {
        abreComChave(run, u"SELECT * FROM FONGRUPO"_s, u"FONGRUPO"_s);
        run.escreve(Tabela::Fongrupo,
            { { u"1"_s, QString(), u"Recursos do Tesouro - Exercício Corrente"_s },
                { u"2"_s, QString(), u"Recursos do Tesouro - Exercícios Anteriores"_s } });
        run.fecha();
    }

    abreComChave(run, u"SELECT * FROM FONCODIGO"_s, u"FONCODIGO"_s);
    // A 59 whose description lacks AGS counts as absent. The five codes of 2022 are not in
    // codigosTodos, so it makes no difference that they are written before the common list.
    if (ano == 2022
        && !run.encontra(u"SELECT 1 FROM FONCODIGO WHERE (FONCODIGO = '59') and upper(FONCODIGODESC) LIKE "
                         "'%AGS%' "_s)) {
        run.escreve(Tabela::Foncodigo,
            codigosComVinculo({ { "59", u"Transf.Gov.Federal dest.venc.AGS e ACE"_s },
                                  { "62", u"Transf.Setor Cultural LC 195/22-Art.5º-Audiovisual"_s },
                                  { "63", u"Transf.Setor Cultural LC 195/22-Art.8º-Demais"_s },
                                  { "64", u"Assist.Financeira Transp.Coletivo-Art.5º, inc. IV, EC 123/22"_s },
                                  { "66", u"Auxílio Financ-Outorga Créd.Trib.ICMS-Art.5º,inc.V,EC 123/22"_s } },
                "59, 62"));
    }
    // One row stands for the whole common list, whatever the year. The literal is the upper-case
    // form of the text codigosDeTodoAno gives 54; if one is edited alone, the guard stops matching
    // and the list is written at each run.
    if (!run.encontra(u"SELECT 1 FROM FONCODIGO WHERE  FONCODIGO = '54' AND  UPPER(FONCODIGODESC) = "
                      "'TRANSFERÊNCIAS FUNDO A FUNDO DE RECURSOS DO SUS PROVENIENTES DOS GOVERNOS MUNICIPAIS'"_s))
        run.escreve(Tabela::Foncodigo, codigosDeTodoAno());
    // Three codes are counted but six rows written: with two of 07, 65 and 68 present the count is
    // 2 and the whole list goes in. It follows the common list because both hold code 88, with
    // different texts.
    if (ano == 2020 && run.linhas(u"SELECT 1 FROM FONCODIGO WHERE FONCODIGO IN ('07', '65', '68')"_s) < 3) {
        run.escreve(Tabela::Foncodigo,
            codigosComVinculo(
                { { "07", u"Precatórios do Fundef"_s }, { "65", u"Bônus de Assinatura do Pré-Sal - Municípios"_s },
                    { "75", u"Recursos de depósitos judiciais – Lides das quais o ente faz parte"_s },
                    { "76", u"Recursos de depósitos judiciais – Lides das quais o ente não faz parte"_s },
                    { "88", u"Outras Transferências de recursos do Estado"_s },
                    { "68", u"Auxílio Financeiro da União aos Municípios - Lei Complementar nº 173/2020"_s } },
                ""));
    }
    // The common list already has 18 and 19 with their 60% and 40% texts, so the guard must
    // compare the description as well. Placed earlier, this block would leave the common list as
    // the last to write 18, 19, 47 and 48.
    if (ano == 2021
        && !run.encontra(u"SELECT 1 FROM FONCODIGO WHERE (FONCODIGO = '18') AND (FONCODIGODESC = 'Transferências do "
                         "FUNDEB - Impostos 70%') "_s)) {
        run.escreve(Tabela::Foncodigo,
            codigosComVinculo({ { "18", u"Transferências do FUNDEB - Impostos 70%"_s },
                                  { "19", u"Transferências do FUNDEB - Impostos 30%"_s },
                                  { "47", u"Transferências do FUNDEB 70% - Complementação da União - VAAF"_s },
                                  { "48", u"Transferências do FUNDEB 30% - Complementação da União - VAAF"_s },
                                  { "52", u"Transferências do FUNDEB 70% – Complementação da União - VAAT"_s },
                                  { "53", u"Transferências do FUNDEB 30% – Complementação da União - VAAT"_s } },
                "18, 19"));
    }

    run.fecha();
    abreComChave(run, u"SELECT * FROM VINGRUPO"_s, u"VINGRUPO"_s);
    if (ano <= 2020 && run.linhas(u"SELECT 1 FROM VINGRUPO WHERE VINGRUPO IN ('038', '075', '076') "_s) < 3)
        run.escreve(Tabela::Vingrupo, gruposAplicacao(gruposAte2020, nomesAte2020()));
    // The literal names 21 codes, those of grupos2020 without 002 and 515, which the older list
    // holds as well and which would therefore prove nothing. The number has to follow the literal
    // when codes are added.
    if (ano == 2020
        && run.linhas(u"SELECT 1 FROM VINGRUPO WHERE  VINGRUPO IN ('083', '084', '085', '086', '087', '111', '121', "
                      "'211', '212', '310', '311', '312', '331', '332', '333', '334', '335', '336', '337', '338', "
                      "'339') "_s)
            < 21)
        run.escreve(Tabela::Vingrupo, gruposAplicacao(grupos2020, nomes2020()));
    // Code 036 is in the list up to 2020 too; its 70% text is what tells the new list from the
    // old.
    if (ano > 2020
        && !run.encontra(u"SELECT 1 FROM VINGRUPO WHERE (VINGRUPO = '036') AND (VINGRUPONOME = 'Remuneração de "
                         "Depósit Banc - FUNDEB 70%') "_s))
        run.escreve(Tabela::Vingrupo, gruposAplicacao(gruposDesde2021, nomesDesde2021()));
    run.fecha();
}

// ---------------------------------------------------------------------------------------------------- from 2023

// The sources from 2023: those marked are written from the exercise given. From 2026 nine of them are written once
// more near the top, 762 and 3130 there with a closing full stop.
const char *const fontesDesde2023
    = "500, 501, 502, 503, 540, 541, 542, 543, 544, 545, 546, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, "
      "576, 599, 600, 601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, "
      "700, 701, 702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, "
      "747, 748, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, 761, 762, 799, 800, 801, 802, 803, 804, "
      "860, 861, 862, 869, 880, 898, 899";
// Serves both as the rows to build and as the codes to hold back until 2026. Codes 722, 763 and
// 863 stand in this list alone; the other six are in fontesDesde2023 as well.
const char *const fontesAntecipadas = "545, 546, 722, 747, 748, 762, 763, 804, 863";

Descricoes textosFontes()
{
    return { { u"500"_s, u"Recursos não vinculados de Impostos"_s },
        { u"722"_s, u"Transferências do Fundo de Equalização Federativa (FEF) - LC nº 212/2025 – Propag"_s },
        { u"762"_s, u"Recursos de Alienação de Ativos - Cessão de Direitos Creditórios"_s },
        { u"763"_s, u"Recursos próprios dos estados vinculados ao Propag – LC nº 212/2025"_s },
        { u"863"_s, u"Recursos a distribuir – Comitê Gestor IBS"_s }, { u"899"_s, u"Outros Recursos Vinculados"_s } };
}

Lista fontes()
{
    Descricoes antecipadas = textosFontes();
    antecipadas.insert(u"762"_s, u"Recursos de Alienação de Ativos - Cessão de Direitos Creditórios."_s);
    const Lista inicio = grupos("500, 501, 502", gruposDesde2022(), textosFontes());
    const Lista repetidas
        = aPartirDe(grupos(fontesAntecipadas, gruposDesde2022(), antecipadas), 2026, fontesAntecipadas);
    Lista resto = grupos(fontesDesde2023, gruposDesde2022(), textosFontes());
    // Drops 500, 501 and 502, which inicio already holds, by position: fontesDesde2023 must go on
    // starting with exactly these three, or other sources would be lost and these doubled.
    resto.erase(resto.begin(), resto.begin() + 3);
    // Sets two start years on the same rows, 2024 for two sources and 2025 for seven. The two code
    // lists share no entry, so neither call touches what the other has set.
    resto = aPartirDe(aPartirDe(std::move(resto), 2024, "720, 721"), 2025, "503, 545, 546, 747, 748, 762, 804");
    // This is the order of writing: from 2026 source 762 comes up twice, first with the full stop
    // and then, in resto, without it.
    return inicio + repetidas + resto;
}

const char *const acompanhamentoInicio = "1001, 1002, 1010, 1070, 1111, 1121";
// 2211, 3130, 3140 and 5001 also stand in acompanhamentoResto and open there in 2025; the other
// thirteen codes are in this list alone and wait for 2026.
const char *const acompanhamentoAntecipados
    = "1071, 1072, 2211, 2301, 2302, 2303, 2304, 2305, 2306, 2307, 2308, 2309, 3130, 3140, 5001, 7011, 7012";
const char *const acompanhamentoResto
    = "1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, 2111, 2121, 2122, 2123, 2124, 2125, 2131, 2132, 2141, 2151, "
      "2211, 3101, 3110, 3111, 3120, 3121, 3130, 3140, 3201, 3202, 3210, 3211, 3220, 3221, 5001, 7336, 7339, 7350, "
      "7400, 7407, 0000";

Descricoes textosAcompanhamento()
{
    Descricoes textos = detalhesDesde2022();
    textos.insert({ { u"0000"_s, u"Sem código de acompanhamento"_s },
        { u"1071"_s,
            u"Identificação do percentual  aplicado na criação de matrículas em tempo integral (ETI) na educação "
            "básica"_s },
        { u"7011"_s, u"Identificação da aprovação e execução de emendas parlamentares municipais impositivas."_s },
        { u"7336"_s,
            u"Recursos destinados ao enfrentamento do Coronavírus - COVID 19 e para mitigação de seus efeitos "
            "financeiros"_s },
        { u"7339"_s, u"Recursos para aplicação em ações emergenciais destinadas ao setor cultural"_s },
        { u"7400"_s, u"FUNDERSUL - Fundo de Desenvolvimento do Sistema Rodoviário do Estado de Mato Grosso do Sul"_s },
        { u"7407"_s, u"Transferências do Estado - FIS - Fundo de Investimentos Sociais"_s } });
    // The result is merged back at once, so the second call also knows the texts of the first
    // list. The codes of acompanhamentoInicio go through neither call and depend on
    // detalhesDesde2022 for their text.
    textos.insert(completa(acompanhamentoAntecipados, textos, u"Código de acompanhamento"_s));
    textos.insert(completa(acompanhamentoResto, textos, u"Código de acompanhamento"_s));
    return textos;
}

Lista acompanhamento(int ano)
{
    const Descricoes textos = textosAcompanhamento();
    Descricoes antecipados = textos;
    // The full stop goes on a copy, so resto keeps 3130 without it.
    antecipados.insert(u"3130"_s, textos.value(u"3130"_s) + u'.');
    const Lista inicio = aPartirDe(codigosFonte(acompanhamentoInicio, u"P"_s, u"S"_s, textos), 2025, "1010");
    const Lista repetidos = aPartirDe(
        codigosFonte(acompanhamentoAntecipados, u"P"_s, u"S"_s, antecipados), 2026, acompanhamentoAntecipados);
    Lista resto = aPartirDe(codigosFonte(acompanhamentoResto, u"P"_s, u"S"_s, textos), 2025,
        "1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, 2122, 2123, 2124, 2125, 2131, 2132, 2141, 2151, 2211, 3101, "
        "3111, 3121, 3130, 3140, 3201, 3202, 3211, 3221, 5001");
    // aPartirDe sets a first year but no last one, so 7350, which ends with 2023, has to be taken
    // out by hand.
    if (ano >= 2024)
        std::erase_if(resto, [](const Linha &linha) { return linha.a == u"7350"; });
    return inicio + repetidos + resto;
}

void desde2023(SeedingRun &run, int ano)
{
    run.fecha();
    // The marker is a source that shows the year's list was written: 605 has no start year and
    // serves 2023, 720 opens in 2024, 546 in 2025. A year that brings new sources needs a marker
    // of its own, or a database with the former list is taken as complete.
    const char *marcador = ano > 2025 ? "545" : ano > 2024 ? "546" : ano == 2024 ? "720" : "605";
    if (run.abre(u"SELECT fongrupo FROM fonGrupo WHERE fonGrupo = '"_s + QLatin1String(marcador) + u"'"_s)) {
        // FONINDUSO has no check of its own; it is written along with the sources when their
        // marker is absent.
        run.carrega(u"select * from foninduso "_s);
        run.escreve(Tabela::Foninduso,
            { { u"1"_s, u"Recursos do Exercício Corrente"_s }, { u"2"_s, u"Recursos de Exercícios Anteriores"_s } });
        run.carrega(u"select * from fongrupo "_s);
        // fontes() builds the same list whatever the year, so the year goes along to hold back
        // rows that start later.
        run.escreve(Tabela::Fongrupo, fontes(), ano);
    }
    run.fecha();
    if (!run.abre(u"select foncodigo from foncodigo where foncodigo = '1071' "_s))
        return;
    run.carrega(u"select * from foncodigo "_s);
    run.escreve(Tabela::Foncodigo, acompanhamento(ano), ano);
}

} // namespace

void secaoMS(SeedingRun &run)
{
    // The destructor closes the set on every way out. desde2023 relies on it, since it returns
    // early or ends with FONCODIGO still open.
    struct Fecha
    {
        SeedingRun &run;
        ~Fecha() { run.fecha(); }
    } fecha { run };
    // The range from 2023 is decided by the trimmed text of the exercise, the earlier one by
    // exercicio(). Up to 2018 neither branch runs and nothing is written.
    const int anoAparado = toInteger(run.objeto().exercicioTexto().trimmed());
    if (anoAparado > 2022)
        desde2023(run, anoAparado);
    else if (const int ano = run.exercicio(); ano > 2018)
        ate2022(run, ano);
}

} // namespace validation::seeding
