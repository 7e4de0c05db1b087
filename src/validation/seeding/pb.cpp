// Paraíba: the old-model source groups and detail codes from 2018 to 2021; from 2022 the new-model use
// indicators, source groups, detail codes, resource-origin code and application-code groups.
#include "seeding.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

// The detail codes of the old model with their type and whether they are tied to a purpose.
const Lista &codigosAntigos()
{
    static const Lista linhas {
        { u"001"_s, u"P"_s, u"Recursos Ordinários"_s, u"N"_s },
        { u"090"_s, u"P"_s, u"Outros Recursos Não Vinculados"_s, u"N"_s },
        { u"111"_s, u"P"_s, u"Receitas de Impostos e de Transferência de Impostos - Educação"_s, u"S"_s },
        { u"112"_s, u"P"_s, u"Transferências do FUNDEB 60%"_s, u"S"_s },
        { u"113"_s, u"P"_s, u"Transferências do FUNDEB 40%"_s, u"S"_s },
        { u"114"_s, u"P"_s, u"Transferências do FUNDEB 60% – Complementação da União"_s, u"S"_s },
        { u"115"_s, u"P"_s, u"Transferências do FUNDEB 40% – Complementação da União"_s, u"S"_s },
        { u"120"_s, u"P"_s, u"Transferência do Salário-Educação"_s, u"S"_s },
        { u"121"_s, u"P"_s,
            u"Transferências de Recursos do FNDE Referentes ao Programa Dinheiro Direto na Escola (PDDE)"_s, u"S"_s },
        { u"122"_s, u"P"_s,
            u"Transferências de Recursos do FNDE Referentes ao Programa Nacional de Alimentação Escolar (PNAE)"_s,
            u"S"_s },
        { u"123"_s, u"P"_s,
            u"Transferências de Recursos do FNDE Referentes ao Programa Nacional de Apoio ao Transporte Escolar (PNATE)"_s,
            u"S"_s },
        { u"124"_s, u"P"_s, u"Outras Transferências de Recursos do FNDE"_s, u"S"_s },
        { u"125"_s, u"P"_s, u"Transferências de Convênios - Educação"_s, u"S"_s },
        { u"130"_s, u"S"_s, u"Operações de Crédito Vinculadas à Educação"_s, u"S"_s },
        { u"140"_s, u"P"_s, u"Royalties do Petróleo destinados à Educação"_s, u"S"_s },
        { u"150"_s, u"P"_s,
            u"Receitas de Impostos e de Transferência de Impostos - Educação - Remuneração de Depósitos Bancários"_s,
            u"S"_s },
        { u"151"_s, u"P"_s, u"Transferências do FUNDEB - Remuneração de Depósitos Bancários"_s, u"S"_s },
        { u"152"_s, u"P"_s,
            u"Transferências do FUNDEB - Complementação da União - Remuneração de Depósitos Bancários"_s, u"S"_s },
        { u"190"_s, u"P"_s, u"Outros Recursos Destinados à Educação"_s, u"S"_s },
        { u"211"_s, u"P"_s, u"Receitas de Impostos e de Transferência de Impostos - Saúde"_s, u"S"_s },
        { u"212"_s, u"P"_s, u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal"_s,
            u"S"_s },
        { u"213"_s, u"P"_s, u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Estadual"_s,
            u"S"_s },
        { u"214"_s, u"P"_s,
            u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Custeio das Ações e Serviços Públicos de Saúde"_s,
            u"S"_s },
        { u"215"_s, u"P"_s,
            u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Investimento na Rede de Serviços Públicos de Saúde"_s,
            u"S"_s },
        { u"220"_s, u"P"_s, u"Transferências de Convênios destinadas à Saúde"_s, u"S"_s },
        { u"230"_s, u"S"_s, u"Operações de Crédito vinculadas à Saúde"_s, u"S"_s },
        { u"240"_s, u"P"_s, u"Royalties do Petróleo destinados à Saúde"_s, u"S"_s },
        { u"250"_s, u"P"_s,
            u"Receita de Impostos e de Transferência de Impostos - Saúde - Remuneração de Depósitos Bancários"_s,
            u"S"_s },
        { u"290"_s, u"P"_s, u"Outros Recursos Destinados à Saúde"_s, u"S"_s },
        { u"311"_s, u"P"_s, u"Transferência de Recursos do Fundo Nacional de Assistência Social - FNAS"_s, u"S"_s },
        { u"312"_s, u"P"_s, u"Transferências de Convênios - Assistência Social"_s, u"S"_s },
        { u"390"_s, u"P"_s, u"Outros Recursos Destinados à Assistência Social"_s, u"S"_s },
        { u"410"_s, u"P"_s, u"Recursos destinados ao RPPS - Plano Previdenciário"_s, u"N"_s },
        { u"420"_s, u"P"_s, u"Recursos destinados ao RPPS - Plano Financeiro"_s, u"N"_s },
        { u"430"_s, u"P"_s, u"Recursos vinculados ao RPPS - Taxa de Administração"_s, u"S"_s },
        { u"450"_s, u"P"_s, u"Recursos destinados ao RGPS"_s, u"N"_s },
        { u"510"_s, u"P"_s, u"Outras Transferências de Convênios ou Contratos de Repasse da União"_s, u"S"_s },
        { u"520"_s, u"P"_s, u"Outras Transferências de Convênios ou Contratos de Repasse dos Estados"_s, u"S"_s },
        { u"530"_s, u"P"_s, u"Transferência da União Referente a Royalties do Petróleo"_s, u"S"_s },
        { u"540"_s, u"P"_s, u"Transferência dos Estados Referente a Royalties do Petróleo"_s, u"S"_s },
        { u"610"_s, u"P"_s, u"Contribuição de Intervenção no Domínio Econômico - CIDE"_s, u"S"_s },
        { u"620"_s, u"P"_s, u"Contribuição para o Custeio do Serviço de Iluminação Pública - COSIP"_s, u"S"_s },
        { u"630"_s, u"P"_s, u"Recursos Vinculados ao Trânsito"_s, u"S"_s },
        { u"910"_s, u"P"_s, u"Recursos próprios dos consórcios"_s, u"N"_s },
        { u"920"_s, u"S"_s, u"Recursos de Operações de Crédito"_s, u"N"_s },
        { u"930"_s, u"S"_s, u"Recursos de Alienação de Bens/Ativos"_s, u"N"_s },
        { u"940"_s, u"P"_s, u"Outras vinculações de transferências"_s, u"S"_s },
        { u"950"_s, u"P"_s, u"Outras vinculações de taxas e contribuições"_s, u"S"_s },
        { u"961"_s, u"P"_s, u"Recursos de depósitos judiciais – Lides das quais o ente faz parte"_s, u"S"_s },
        { u"962"_s, u"P"_s, u"Recursos de depósitos judiciais – Lides das quais o ente não faz parte"_s, u"S"_s },
        { u"970"_s, u"P"_s, u"Recursos extraorçamentários"_s, u"N"_s },
        { u"971"_s, u"P"_s, u"Recursos extraorçamentários vinculados a precatórios"_s, u"S"_s },
        { u"972"_s, u"P"_s, u"Recursos extraorçamentários vinculados a depósitos judiciais"_s, u"S"_s },
        { u"979"_s, u"P"_s, u"Outros recursos extraorçamentários"_s, u"S"_s },
        { u"980"_s, u"P"_s, u"Recursos não classificados – a classificar"_s, u"N"_s },
        { u"990"_s, u"P"_s, u"Outras Destinações Vinculadas de Recursos"_s, u"N"_s },
        { u"991"_s, u"P"_s, u"Cessão Onerosa do Bônus de Assinatura do Pré-Sal"_s, u"N"_s },
        { u"992"_s, u"P"_s,
            u"Auxílio Financeiro da União aos Municípios (Saúde e Assistência Social) - inciso I do Art. 5º da LC nº 173/2020"_s,
            u"N"_s },
        { u"993"_s, u"P"_s, u"Recursos Emergenciais da Cultura – Lei Aldir Blanc"_s, u"N"_s },
    };
    return linhas;
}

const char *const codigos2018
    = "001, 090, 111, 112, 113, 114, 115, 120, 121, 122, 123, 124, 125, 130, 140, 190, 211, 212, 213, 220, 230, 240, "
      "290, 311, 312, 390, 410, 420, 450, 910, 920, 930, 940, 950, 970, 980, 990";
const char *const codigos2020
    = "001, 090, 111, 112, 113, 114, 115, 120, 121, 122, 123, 124, 125, 130, 140, 150, 151, 152, 190, 211, 212, 213, "
      "214, 215, 220, 230, 240, 250, 290, 311, 312, 390, 410, 420, 430, 450, 510, 520, 530, 540, 610, 620, 630, 910, "
      "920, 930, 940, 950, 961, 962, 971, 972, 979, 980, 990, 991, 992, 993";

const char *const grupos2022Lista
    = "500, 501, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, 601, "
      "602, 603, 604, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 665, 669, 700, 701, 702, 703, 704, 705, "
      "706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 749, 750, 751, 752, 753, 754, 755, 756, "
      "757, 758, 759, 760, 761, 799, 800, 801, 802, 803, 860, 861, 862, 869, 880, 898, 899";

const char *const codigos2022 = "0000, 1001, 1002, 1070, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, "
                                "2111, 2121, 2122, 2123, 2124, 2125, 2131, 2132, 2141, 2151, 3110, 3120";
const char *const codigos2023 = "0000, 1001, 1002, 1070, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, "
                                "2111, 2121, 2122, 2123, 2124, 2125, 2131, 2132, 2141, 2151, 3110, 3120, 3210, 3220";
const char *const codigosDesde2024
    = "0000, 1001, 1002, 1010, 1070, 1071, 1072, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, 2111, "
      "2121, 2122, 2123, 2124, 2125, 2131, 2132, 2141, 2151, 2301, 2302, 2303, 2304, 2305, 2306, 2307, 2308, 2309, "
      "3101, 3110, 3120, 3111, 3121, 3130, 3140, 3201, 3202, 3210, 3220, 3211, 3221, 5001";

// The detail codes of 2022, before the wording of 2023.
const Descricoes &textosCodigos2022()
{
    static const Descricoes tabela {
        { u"0000"_s, u"Recursos Ordinários"_s },
        { u"1001"_s, u"Identificação das despesas com manutenção e desenvolvimento do ensino"_s },
        { u"1002"_s, u"Identificação das despesas com ações e serviços públicos de saúde"_s },
        { u"1070"_s,
            u"Identificação do percentual aplicado no pagamento da remuneração dos profissionais da educação básica em efetivo exercício"_s },
        { u"1111"_s,
            u"Benefícios Previdenciários - Poder Executivo - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1121"_s,
            u"Benefícios Previdenciários - Poder Legislativo - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1122"_s,
            u"Benefícios Previdenciários - Tribunal de Contas - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1123"_s,
            u"Benefícios Previdenciários - Tribunal de Contas dos Municípios - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1124"_s,
            u"Benefícios Previdenciários - Ministério Público de Contas - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1125"_s,
            u"Benefícios Previdenciários - Ministério Público de Contas dos Municípios - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1131"_s,
            u"Benefícios Previdenciários - Tribunal de Justiça - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1132"_s,
            u"Benefícios Previdenciários - Tribunal de Justiça Militar - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1141"_s,
            u"Benefícios Previdenciários - Ministério Público - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1151"_s,
            u"Benefícios Previdenciários - Defensoria Pública - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"2111"_s, u"Benefícios Previdenciários - Poder Executivo - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2121"_s, u"Benefícios Previdenciários - Poder Legislativo - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2122"_s, u"Benefícios Previdenciários - Tribunal de Contas - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2123"_s,
            u"Benefícios Previdenciários - Tribunal de Contas dos Municípios - Fundo em Repartição (Plano Previdenciário)"_s },
        { u"2124"_s,
            u"Benefícios Previdenciários - Ministério Público de Contas - Fundo em Repartição (Plano Previdenciário)"_s },
        { u"2125"_s,
            u"Benefícios Previdenciários - Ministério Público de Contas dos Municípios - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2131"_s, u"Benefícios Previdenciários - Tribunal de Justiça - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2132"_s,
            u"Benefícios Previdenciários - Tribunal de Justiça Militar - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2141"_s, u"Benefícios Previdenciários - Ministério Público - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2151"_s, u"Benefícios Previdenciários - Defensoria Pública - Fundo em Repartição (Plano Financeiro)"_s },
        { u"3110"_s, u"Identificação das Transferências da União decorrentes de emendas parlamentares individuais"_s },
        { u"3120"_s, u"Identificação das Transferências da União decorrentes de emendas parlamentares de bancada"_s },
    };
    return tabela;
}

const Descricoes &textosGrupos2022()
{
    static const Descricoes tabela {
        { u"634"_s,
            u"Operações de Crédito vinculadas à Saúde Controle dos recursos originários de operações de crédito, cuja "
            "destinação encontrase vinculada a programas da saúde."_s },
        { u"799"_s,
            u"Outras Vinculações Legais Controle de outros recursos vinculados por lei, não enquadrados nas "
            "especificações anteriores."_s },
    };
    return tabela;
}

const Descricoes &textosGruposDesde2023()
{
    static const Descricoes tabela {
        { u"503"_s, u"Apoio financeiro da União em decorrência de estado de calamidade pública"_s },
        { u"634"_s, u"Operações de Crédito vinculadas à Saúde"_s },
        { u"762"_s, u"Recursos de Alienação de Ativos - Cessão de Direitos Creditórios"_s },
        { u"863"_s, u"Recursos a Distribuir - Comitê Gestor IBS"_s },
    };
    return tabela;
}

const Lista &gruposAntigos()
{
    static const Lista linhas { { u"1"_s, u"1"_s, u"Recursos do Exercício Corrente "_s },
        { u"2"_s, u"91"_s, u"Recursos de Exercícios Anteriores"_s } };
    return linhas;
}

const Descricoes &textosCodigos2023()
{
    static const Descricoes tabela { { u"0000"_s, u"Não se Aplica"_s } };
    return tabela;
}

// The resource-origin code and the application-code groups, the same from 2022 on.
void origemEVinculos(SeedingRun &run)
{
    run.bloco(
        { Tabela::Fonro, Guarda::Nenhuma, u"SELECT * FROM FONRO "_s, { { u"0000"_s, usosAte2021().front().b } } });
    run.escreve(Tabela::Vingrupo, vinculosPadrao());
}

} // namespace

void secaoPB(SeedingRun &run)
{
    const int ano = run.exercicio();
    if (ano == 2018 || ano == 2019 || ano == 2020 || ano == 2021) {
        run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO "_s, gruposAntigos() });
        run.bloco({ Tabela::Foncodigo, Guarda::Nenhuma, u"SELECT * FROM FONCODIGO "_s,
            escolhe(codigosAntigos(), ano <= 2019 ? codigos2018 : codigos2020) });
    } else if (ano == 2022) {
        run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"SELECT * FROM FONINDUSO "_s, usosDesde2022() });
        run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO "_s,
            grupos(grupos2022Lista, gruposDesde2022(), textosGrupos2022()) });
        run.bloco({ Tabela::Foncodigo, Guarda::Nenhuma, u"SELECT * FROM FONCODIGO "_s,
            codigosFonte(codigos2022, u"P"_s, u"S"_s, textosCodigos2022()) });
        origemEVinculos(run);
    } else if (ano == 2023) {
        if (!run.abre(u"SELECT first 1 FONGRUPO FROM FONGRUPO WHERE FONGRUPO = '605' "_s))
            return;
        run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"SELECT * FROM FONINDUSO "_s, usosDesde2022() });
        run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO "_s,
            grupos(gruposLista2023, gruposDesde2022(), textosGruposDesde2023()) });
        run.bloco({ Tabela::Foncodigo, Guarda::Nenhuma, u"SELECT * FROM FONCODIGO "_s,
            codigosFonte(codigos2023, u"P"_s, u"S"_s, detalhesDesde2022(), textosCodigos2023()) });
        origemEVinculos(run);
    } else if (ano >= 2024) {
        if (run.abre(u"SELECT first 1 FONGRUPO FROM FONGRUPO WHERE FONGRUPO = '863' "_s)) {
            run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"SELECT * FROM FONINDUSO "_s, usosDesde2022() });
            Lista lista = grupos(gruposListaDesde2024, gruposDesde2022(), textosGruposDesde2023());
            lista = aPartirDe(lista, 2025, "503, 545, 546, 722, 747, 748, 762, 804");
            run.bloco(
                { Tabela::Fongrupo, Guarda::Nenhuma, u"SELECT * FROM FONGRUPO "_s, aPartirDe(lista, 2026, "863") });
        }
        if (run.abre(u"select foncodigo from foncodigo where foncodigo = '1072' "_s)) {
            Lista lista = codigosFonte(codigosDesde2024, u"P"_s, u"S"_s, detalhesDesde2022(), textosCodigos2023());
            lista = aPartirDe(lista, 2025,
                "1010, 2301, 2302, 2303, 2304, 2305, 2306, 2307, 2308, 2309, 3101, 3111, 3121, 3130, 3140, 3201, "
                "3202, 3211, 3221, 5001");
            run.bloco({ Tabela::Foncodigo, Guarda::Nenhuma, u"SELECT * FROM FONCODIGO "_s,
                aPartirDe(lista, 2026, "1071, 1072") });
            origemEVinculos(run);
        }
    }
}

} // namespace validation::seeding
