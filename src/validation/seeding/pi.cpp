// Piauí: the fund-source and application-code tables fitted to the court's tables of each exercise. 2014 and 2018
// rebuild the old-model tables once (unused rows deleted, groups renumbered with three digits); 2019 to 2021 write
// the use indicators, groups, application codes and resource-origin codes; from 2022 the new-model tables.
#include "seeding.h"

#include "core/helpers/messages.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

// ------------------------------------------------------------------------------------------------ 2014 and 2018

const Lista &grupos2014()
{
    static const Lista linhas {
        { u"001"_s, u"1"_s, u"TESOURO"_s },
        { u"002"_s, u"2"_s, u"TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS-VINCULADOS"_s },
        { u"003"_s, u"3"_s, u"RECURSOS PRÓPRIOS DE FUNDOS ESPECIAIS DE DESPESA-VINCULADOS"_s },
        { u"004"_s, u"4"_s, u"RECURSOS PRÓPRIOS DA ADMINISTRAÇÃO INDIRETA"_s },
        { u"005"_s, u"5"_s, u"TRANSFERÊNCIAS E CONVÊNIOS FEDERAIS-VINCULADOS"_s },
        { u"006"_s, u"6"_s, u"OUTRAS FONTES DE RECURSOS"_s },
        { u"007"_s, u"2"_s, u"OPERAÇÕES DE CRÉDITO"_s },
        { u"008"_s, u"2"_s, u"EDUCAÇÃO"_s },
        { u"009"_s, u"2"_s, u"FUNDEB"_s },
        { u"010"_s, u"2"_s, u"SAUDE"_s },
        { u"011"_s, u"2"_s, u"RPPS"_s },
        { u"901"_s, u"91"_s, u"TESOURO-exercícios anteriores"_s },
        { u"902"_s, u"92"_s, u"TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS-VINCULADOS–exercícios anteriores"_s },
        { u"903"_s, u"93"_s, u"RECURSOS PRÓPRIOS DE FUNDOS ESPECIAIS DE DESPESA-VINCULADOS–exercícios anteriores"_s },
        { u"904"_s, u"94"_s, u"RECURSOS PRÓPRIOS DA ADMINISTRAÇÃO INDIRETA-exercícios anteriores"_s },
        { u"905"_s, u"95"_s, u"TRANSFERÊNCIAS E CONVÊNIOS FEDERAIS-VINCULADOS-exercícios anteriores"_s },
        { u"906"_s, u"96"_s, u"OUTRAS FONTES DE RECURSOS-exercícios anteriores"_s },
        { u"907"_s, u"97"_s, u"OPERAÇÕES DE CRÉDITO-exercícios anteriores"_s },
        { u"908"_s, u"92"_s, u"EDUCAÇÃO-exercícios anteriores"_s },
        { u"909"_s, u"92"_s, u"FUNDEB-exercícios anteriores"_s },
        { u"910"_s, u"92"_s, u"SAÚDE-exercícios anteriores"_s },
        { u"911"_s, u"92"_s, u"RPPS-exercícios anteriores"_s },
    };
    return linhas;
}

const Lista &vinculos2014()
{
    static const Lista linhas {
        { u"100"_s, u"GERAL"_s },
        { u"110"_s, u"GERAL - Convênios/entidades/fundos"_s },
        { u"120"_s, u"REMUNERAÇÃO DE APLICAÇÕES FINANCEIRAS-Geral"_s },
        { u"130"_s, u"ALIENAÇÃO DE BENS"_s },
        { u"131"_s, u"REMUNERAÇÃO DE APLICAÇÕES FINANCEIRAS-Alienação de Bens"_s },
        { u"200"_s, u"EDUCAÇÃO"_s },
        { u"210"_s, u"EDUCAÇÃO-Convênios/entidades/fundos"_s },
        { u"220"_s, u"REMUNERAÇÃO DE APLICAÇÕES FINANCEIRAS-Educação"_s },
        { u"230"_s, u"FUNDEB-MAGISTÉRIO"_s },
        { u"240"_s, u"FUNDEB-OUTROS"_s },
        { u"250"_s, u"FUNDEB-Convênios/entidades/fundos"_s },
        { u"260"_s, u"REMUNERAÇÃO DE APLICAÇÕES FINANCEIRAS-Fundeb"_s },
        { u"270"_s, u"FUNDEB-MAGISTÉRIO-Ano Anterior"_s },
        { u"280"_s, u"FUNDEB-OUTROS-Ano Anterior"_s },
        { u"300"_s, u"SAÚDE"_s },
        { u"310"_s, u"SAÚDE-Convênios/entidades/fundos"_s },
        { u"320"_s, u"REMUNERAÇÃO DE APLICAÇÕES FINANCEIRAS-Saúde"_s },
        { u"330"_s, u"SAÚDE-Ano Anterior"_s },
        { u"340"_s, u"SAÚDE-Residual"_s },
        { u"400"_s, u"ASSISTÊNCIA SOCIAL"_s },
        { u"410"_s, u"ASSISTÊNCIA SOCIAL-Convênios/entidades/fundos"_s },
        { u"420"_s, u"REMUNERAÇÃO DE APLICAÇÕES FINANCEIRAS-Assistência Social"_s },
        { u"500"_s, u"REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL"_s },
        { u"510"_s, u"RPPS-CONTRIBUIÇÃO PATRONAL"_s },
        { u"520"_s, u"RPPS-CONTRIBUIÇÃO SEGURADOS"_s },
        { u"530"_s, u"RPPS-COMPENSAÇÃO PREVIDENCIÁRIA"_s },
    };
    return linhas;
}

const Lista &grupos2018()
{
    static const Lista linhas {
        { u"001"_s, u"1"_s, u"Recursos Ordinários"_s },
        { u"110"_s, u"2"_s, u"Transferências do FUNDEB - Controle Unificado"_s },
        { u"112"_s, u"2"_s, u"Transferências do FUNDEB 60%"_s },
        { u"113"_s, u"2"_s, u"Transferências do FUNDEB 40%"_s },
        { u"114"_s, u"2"_s, u"Transferências do FUNDEB – Complementação da União"_s },
        { u"115"_s, u"2"_s, u"Transferência do Salário-Educação"_s },
        { u"116"_s, u"2"_s,
            u"Transferências de Recursos do FNDE Referentes ao PDDE (Programa Dinheiro Direto na Escola)"_s },
        { u"117"_s, u"2"_s,
            u"Transferências de Recursos do FNDE Referentes ao PNAE (Programa Nacional de Alimentação Escolar)"_s },
        { u"118"_s, u"2"_s,
            u"Transferências de Recursos do FNDE Referentes ao PNATE(Programa Nacional de Apoio ao Transporte Escolar)"_s },
        { u"119"_s, u"2"_s, u"Outras Transferências de Recursos do FNDE"_s },
        { u"120"_s, u"2"_s, u"Transferências de Convênios – Educação"_s },
        { u"130"_s, u"2"_s, u"Operações de Crédito Vinculadas à Educação"_s },
        { u"140"_s, u"2"_s, u"Royalties do Petróleo destinados à Educação"_s },
        { u"190"_s, u"2"_s, u"Outros Recursos Destinados à Educação"_s },
        { u"210"_s, u"2"_s, u"Transferências de Recursos do SUS"_s },
        { u"220"_s, u"2"_s, u"Transferências de Convênios – Saúde"_s },
        { u"221"_s, u"2"_s, u"Receitas pela Prestação de Serviços Públicos de Saúde"_s },
        { u"230"_s, u"2"_s, u"Operações de Crédito Vinculadas à Saúde "_s },
        { u"240"_s, u"2"_s, u"Royalties do Petróleo destinados à Saúde "_s },
        { u"290"_s, u"2"_s, u"Outros Recursos Destinados à Saúde "_s },
        { u"311"_s, u"2"_s, u"Transferência de Recursos do Fundo Nacional de Assistência Social – FNAS"_s },
        { u"312"_s, u"2"_s, u"Transferências de Convênios - Assistência Social"_s },
        { u"390"_s, u"2"_s, u"Outros Recursos Destinados à Assistência Social"_s },
        { u"410"_s, u"2"_s, u"Recursos destinados ao RPPS - Plano Previdenciário"_s },
        { u"420"_s, u"2"_s, u"Recursos destinados ao RPPS - Plano Financeiro"_s },
        { u"910"_s, u"2"_s, u"Recursos próprios dos consórcios"_s },
        { u"920"_s, u"2"_s, u"Recursos de Operações de Crédito"_s },
        { u"930"_s, u"2"_s, u"Recursos de alienação de bens/ativos"_s },
        { u"940"_s, u"2"_s, u"Outras vinculações de transferências"_s },
        { u"950"_s, u"2"_s, u"Outras vinculações de taxas e contribuições"_s },
        { u"960"_s, u"2"_s, u"Receitas de Multas de Trânsito"_s },
        { u"970"_s, u"2"_s, u"Recursos extra-orçamentários (NÃO PASSÍVEL DE EXECUÇÃO ORÇAMENTÁRIA)"_s },
        { u"980"_s, u"2"_s, u"Recursos não classificados – a classificar (NÃO PASSÍVEL DE EXECUÇÃO ORÇAMENTÁRIA)"_s },
        { u"990"_s, u"2"_s, u"Outras Destinações Vinculadas de Recursos"_s },
    };
    return linhas;
}

const Lista &vinculos2018()
{
    static const Lista linhas {
        { u"100"_s, u"Geral"_s },
        { u"110"_s, u"Convênios"_s },
        { u"115"_s, u"Recursos Vinculados"_s },
        { u"130"_s, u"Alienação de Bens"_s },
        { u"140"_s, u"Consórcios Públicos"_s },
        { u"150"_s, u"RPPS - Déficit Atuarial"_s },
        { u"160"_s, u"RPPS - Déficit Financeiro"_s },
        { u"170"_s, u"RPPS - Déficit Previdenciário"_s },
        { u"200"_s, u"Educação"_s },
        { u"210"_s, u"Educação - Convênios"_s },
        { u"230"_s, u"FUNDEB - Magistério"_s },
        { u"240"_s, u"FUNDEB - Outros"_s },
        { u"270"_s, u"FUNDEB - Magistério - Ano Anterior"_s },
        { u"280"_s, u"FUNDEB - Outros - Ano Anterior"_s },
        { u"300"_s, u"Saúde"_s },
        { u"310"_s, u"Saúde - Convênios"_s },
        { u"340"_s, u"Saúde - Residual"_s },
        { u"400"_s, u"Assistência Social"_s },
        { u"410"_s, u"Assistência Social - Convênios"_s },
        { u"540"_s, u"RPPS - Administração"_s },
        { u"550"_s, u"RPPS - Plano Previdenciário"_s },
        { u"560"_s, u"RPPS - Plano Financeiro"_s },
    };
    return linhas;
}

const QString excluiGrupos = u"DELETE FROM FONGRUPO where FONGRUPO NOT IN (SELECT FONGRUPO FROM PPA_ACOES)  AND "
                             "FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM "
                             "RECORC)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESORC) "_s;
const QString excluiCodigosPadrao = u"DELETE FROM VINCODIGO WHERE VINGRUPO||VINCODIGO NOT IN (SELECT "
                                    "VINGRUPO||VINCODIGO FROM EXTRA) AND PADRAO='S' "_s;
const QString excluiCodigosSemUso
    = u"DELETE FROM VINCODIGO WHERE VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM EXTRA) AND "
      "VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM DESCON) AND VINGRUPO||VINCODIGO NOT IN (SELECT "
      "VINGRUPO||VINCODIGO FROM RECORC) AND VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM DESORC) "_s;
const QString excluiVinculosVazios = u"DELETE FROM VINGRUPO WHERE VINGRUPO NOT IN (SELECT VINGRUPO FROM VINCODIGO)"_s;

// The rebuild of the old-model tables: the groups and application codes that no row uses deleted, the groups
// renumbered, the exercise's lists written, the user told.
void reconstroi(SeedingRun &run, const QString &excluiCodigos, bool ignoraFalhaDosCodigos, const Lista &grupos,
    const Lista &vinculos, int ano)
{
    // The deletes and the renumbering reach the rows of the session's database number only; the list then runs over
    // the renumbered groups of that number.
    run.executa(run.daSessao(excluiGrupos));
    try {
        run.executa(run.daSessao(excluiCodigos));
    } catch (const std::exception &) {
        if (!ignoraFalhaDosCodigos)
            throw;
    }
    run.executa(run.daSessao(excluiVinculosVazios));
    const QString tabela = u"select * from fongrupo"_s;
    run.renumeraGrupos(tabela, 3, QString());
    run.carrega(tabela);
    run.escreve(Tabela::Fongrupo, grupos);
    run.escreve(Tabela::Vingrupo, vinculos);
    core::ExibeMensagemBotoes(u"TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO "
                              "SAGRES %1!"_s.arg(ano),
        platform::ui::MessageType::Information, platform::ui::Button::Ok);
}

// ------------------------------------------------------------------------------------------------ 2019 to 2021

// The groups of 2019, and those that 2020 and 2021 add.
const Lista &grupos2019()
{
    static const Lista linhas {
        { u"001"_s, u""_s, u"Recursos Ordinários"_s },
        { u"090"_s, u""_s, u"Outros Recursos Não Vinculados"_s },
        { u"110"_s, u""_s, u"Transferências do FUNDEB - Controle Unificado"_s },
        { u"112"_s, u""_s, u"Transferências do FUNDEB 60%"_s },
        { u"113"_s, u""_s, u"Transferências do FUNDEB 40%"_s },
        { u"114"_s, u""_s, u"Transferências do FUNDEB – Complementação da União"_s },
        { u"120"_s, u""_s, u"Transferência do Salário-Educação"_s },
        { u"121"_s, u""_s,
            u"Transferências de Recursos do FNDE Referentes ao Programa Dinheiro Direto na Escola (PDDE)"_s },
        { u"122"_s, u""_s,
            u"Transferências de Recursos do FNDE Referentes ao Programa Nacional de Alimentação Escolar (PNAE)"_s },
        { u"123"_s, u""_s,
            u"Transferências de Recursos do FNDE Referentes ao Programa Nacional de Apoio ao Transporte Escolar (PNATE)"_s },
        { u"124"_s, u""_s, u"Outras Transferências de Recursos do FNDE"_s },
        { u"125"_s, u""_s, u"Transferências de Convênios ou de Contratos de Repasse vinculados à Educação"_s },
        { u"130"_s, u""_s, u"Operações de Crédito Vinculadas à Educação"_s },
        { u"140"_s, u""_s, u"Royalties do Petróleo Vinculados à Educação"_s },
        { u"190"_s, u""_s, u"Outros Recursos Vinculados à Educação"_s },
        { u"212"_s, u""_s, u"Transferências Fundo a Fundo de Recursos do SUS provenientes dos Governos Municipais"_s },
        { u"213"_s, u""_s, u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Estadual"_s },
        { u"214"_s, u""_s,
            u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Custeio das Ações e Serviços Públicos de Saúde"_s },
        { u"215"_s, u""_s,
            u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Investimento na Rede de Serviços Públicos de Saúde"_s },
        { u"220"_s, u""_s, u"Transferências de Convênios ou de Contratos de Repasse vinculados à Saúde"_s },
        { u"221"_s, u""_s, u"Receitas pela Prestação de Serviços Públicos de Saúde"_s },
        { u"230"_s, u""_s, u"Operações de Crédito Vinculadas à Saúde"_s },
        { u"240"_s, u""_s, u"Royalties do Petróleo Vinculados à Saúde"_s },
        { u"290"_s, u""_s, u"Outros Recursos Vinculados à Saúde"_s },
        { u"311"_s, u""_s, u"Transferência de Recursos do Fundo Nacional de Assistência Social – FNAS"_s },
        { u"312"_s, u""_s, u"Transferências de Convênios - Assistência Social"_s },
        { u"390"_s, u""_s, u"Outros Recursos Vinculados à Assistência Social"_s },
        { u"410"_s, u""_s, u"Recursos Vinculados ao RPPS - Plano Previdenciário"_s },
        { u"420"_s, u""_s, u"Recursos Vinculados ao RPPS - Plano Financeiro"_s },
        { u"430"_s, u""_s, u"Recursos vinculados ao RPPS - Taxa de Administração"_s },
        { u"510"_s, u""_s, u"Outras Transferências de Convênios da União"_s },
        { u"520"_s, u""_s, u"Outras Transferências de Convênios dos Estados"_s },
        { u"530"_s, u""_s, u"Transferência da União Referente a Royalties"_s },
        { u"610"_s, u""_s, u"Contribuição de Intervenção no Domínio Econômico - CIDE"_s },
        { u"620"_s, u""_s, u"Contribuição para o Custeio do Serviço de Iluminação Pública - COSIP"_s },
        { u"630"_s, u""_s, u"Recursos Vinculados ao Trânsito"_s },
        { u"910"_s, u""_s, u"Recursos próprios dos consórcios"_s },
        { u"920"_s, u""_s, u"Recursos de Operações de Crédito"_s },
        { u"930"_s, u""_s, u"Recursos de alienação de bens/ativos"_s },
        { u"940"_s, u""_s, u"Outras vinculações de transferências"_s },
        { u"950"_s, u""_s, u"Outras vinculações de taxas e contribuições"_s },
        { u"970"_s, u""_s, u"Recursos extraorçamentários (NÃO PASSÍVEL DE EXECUÇÃO ORÇAMENTÁRIA)"_s },
        { u"980"_s, u""_s, u"Recursos não classificados – a classificar (NÃO PASSÍVEL DE EXECUÇÃO ORÇAMENTÁRIA)"_s },
        { u"990"_s, u""_s, u"Outras Destinações Vinculadas de Recursos"_s },
    };
    return linhas;
}

const Lista &gruposAcrescidos()
{
    static const Lista linhas {
        { u"115"_s, u""_s, u"Transferências do FUNDEB 40% – Complementação da União"_s },
        { u"116"_s, u""_s, u"Transferências do FUNDEB – Exceto Complementação da União"_s },
        { u"117"_s, u""_s, u"Transferências do FUNDEB – Complementação da União"_s },
        { u"550"_s, u""_s, u"Transferência Especial da União"_s },
        { u"961"_s, u""_s, u"Recursos de depósitos judiciais – Lides das quais o ente faz parte."_s },
        { u"962"_s, u""_s, u"Recursos de depósitos judiciais – Lides das quais o ente não faz parte."_s },
        { u"971"_s, u""_s, u"Recursos extraorçamentários vinculados a precatórios"_s },
        { u"972"_s, u""_s, u"Recursos extraorçamentários vinculados a depósitos judiciais"_s },
        { u"979"_s, u""_s, u"Outros recursos extraorçamentários"_s },
        { u"118"_s, u""_s, u"Transferências do FUNDEB 70% – Complementação da União–VAAT"_s },
        { u"119"_s, u""_s, u"Transferências do FUNDEB 30% – Complementação da União–VAAT"_s },
        { u"129"_s, u""_s, u"Transferências do FUNDEB - Complementação da União – VAAT"_s },
    };
    return linhas;
}

const char *const grupos2020Lista
    = "001, 090, 112, 113, 114, 115, 116, 117, 120, 121, 122, 123, 124, 125, 130, 140, 190, 212, 213, 214, 215, 220, "
      "221, 230, 240, 290, 311, 312, 390, 410, 420, 430, 510, 520, 530, 550, 610, 620, 630, 910, 920, 930, 940, 950, "
      "961, 962, 971, 972, 979, 980, 990";
const char *const grupos2021Lista
    = "001, 090, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 129, 130, 140, 190, 212, 213, "
      "214, 215, 220, 221, 230, 240, 290, 311, 312, 390, 410, 420, 430, 510, 520, 530, 550, 610, 620, 630, 910, 920, "
      "930, 940, 950, 961, 962, 971, 972, 979, 980, 990";

Lista grupos2020(const char *lista)
{
    Lista tabela = grupos2019() + gruposAcrescidos();
    for (Linha &linha : tabela) {
        if (linha.a == u"114"_s)
            linha.c = u"Transferências do FUNDEB 60% – Complementação da União"_s;
    }
    return escolhe(tabela, lista);
}

const Lista &vinculos2019()
{
    static const Lista linhas {
        { u"100"_s, u"Geral"_s },
        { u"110"_s, u"Convênios"_s },
        { u"115"_s, u"Recursos Vinculados"_s },
        { u"116"_s, u"Emendas Individuais"_s },
        { u"120"_s, u"Recursos Desvinculados"_s },
        { u"130"_s, u"Alienação de Bens"_s },
        { u"135"_s, u"Outros Aportes destinados ao RPPS"_s },
        { u"140"_s, u"Consórcios Públicos"_s },
        { u"150"_s, u"RPPS - Déficit Atuarial (Plano Previdenciário)"_s },
        { u"160"_s, u"RPPS - Insuficiência Financeira (Plano Financeiro)"_s },
        { u"170"_s, u"RPPS - Déficit Financeiro (Plano Previdenciário)"_s },
        { u"200"_s, u"Educação"_s },
        { u"210"_s, u"Educação - Convênios"_s },
        { u"215"_s, u"Educação - Amortização e Custeio de Operações de Crédito no Ensino Infantil"_s },
        { u"220"_s, u"Educação - Amortização e Custeio de Operações de Crédito no Ensino Fundamental"_s },
        { u"230"_s, u"FUNDEB - Magistério"_s },
        { u"240"_s, u"FUNDEB - Outros"_s },
        { u"270"_s, u"FUNDEB - Magistério - Ano Anterior"_s },
        { u"280"_s, u"FUNDEB - Outros - Ano Anterior"_s },
        { u"300"_s, u"Saúde"_s },
        { u"310"_s, u"Saúde - Convênios"_s },
        { u"315"_s, u"Saúde - Amortização e Custeio de Operações de Crédito "_s },
        { u"340"_s, u"Saúde - Residual"_s },
        { u"345"_s, u"Saúde - Residual - Amortização e Custeio de Operações de Crédito "_s },
        { u"400"_s, u"Assistência Social"_s },
        { u"540"_s, u"RPPS - Taxa de Administração"_s },
        { u"550"_s, u"RPPS - Plano Previdenciário"_s },
        { u"560"_s, u"RPPS - Plano Financeiro"_s },
    };
    return linhas;
}

const Lista &vinculosAcrescidos2021()
{
    static const Lista linhas {
        { u"118"_s, u"Transferências do FUNDEB 70% – Complementação da União – VAAT"_s },
        { u"119"_s, u"Transferências do FUNDEB 30% – Complementação da União – VAAT"_s },
        { u"129"_s, u"Transferências do FUNDEB - Complementação da União – VAAT"_s },
    };
    return linhas;
}

const char *const vinculos2021Lista = "100, 110, 115, 116, 118, 119, 120, 129, 130, 135, 140, 150, 160, 170, 200, 210, "
                                      "215, 220, 230, 240, 270, 280, 300, 310, 315, 340, 345, 400, 540, 550, 560";

// The resource-origin codes of 2020 and 2021 (2100 from 2021).
const Lista &origens2020()
{
    static const Lista linhas {
        { u"0000"_s, u"Previsão da Receita/ Fixação da Despesa (Inicial e Atualizada)"_s },
        { u"1111"_s, u"Benefícios Previdenciários - Poder Executivo - Plano Previdenciário"_s },
        { u"1121"_s, u"Benefícios Previdenciários - Poder Legislativo - Plano Previdenciário"_s },
        { u"2100"_s,
            u"Transferência Fundo a Fundo de Recursos do SUS, proveniente do Governo Federal - Recursos destinados ao enfrentamento da COVID-19"_s,
            {}, {}, {}, 2021 },
        { u"2111"_s, u"Benefícios Previdenciários - Poder Executivo - Plano Financeiro"_s },
        { u"2121"_s, u"Benefícios Previdenciários - Poder Legislativo - Plano Financeiro"_s },
        { u"3111"_s,
            u"Transferências da União decorrentes de Emendas Parlamentares Individuais - Saúde (Art. 166, §9º, CF/88)"_s },
        { u"3112"_s,
            u"Transferências da União decorrentes de Emendas Parlamentares Individuais - Demais destinações (Art. 166, §9º, CF/88)"_s },
        { u"3120"_s,
            u"Transferências da União decorrentes de Emendas Parlamentares de Bancada (Art. 166, §12, CF/88)"_s },
        { u"9110"_s, u"Precatórios Judiciais do FUNDEF"_s },
        { u"9120"_s, u"Recurso da Cessão Onerosa"_s },
        { u"9130"_s,
            u"Recurso oriundos das transferênciasdescorrentes da alínea \"b\" do inciso I do art. 5º da Lei Complementar nº173/2020"_s },
        { u"9999"_s, u"Não se Aplica"_s },
    };
    return linhas;
}

// 2020 and 2021: each list runs over its empty marker dataset, the resource-origin codes over the whole table.
void blocos2020(SeedingRun &run, int ano)
{
    run.bloco({ Tabela::Foninduso, Guarda::Marcador, u"select * from foninduso where foninduso = 2"_s, usosAte2021() });
    if (ano == 2020) {
        run.bloco({ Tabela::Fongrupo, Guarda::Marcador, u"select * from fongrupo where fongrupo = '550' "_s,
            grupos2020(grupos2020Lista) });
        run.bloco({ Tabela::Vingrupo, Guarda::Marcador, u"select * from vingrupo where vingrupo = '170' "_s,
            vinculos2019() });
    } else {
        // The groups run unless both 118 and 129 of the VAAT exist.
        bool vazio = run.abre(u"select * from fongrupo where fongrupo = '118' and FONGRUPODESC LIKE '%VAAT%' "_s);
        if (!vazio)
            vazio = run.abre(u"select * from fongrupo where fongrupo = '129' and FONGRUPODESC LIKE '%VAAT%' "_s);
        if (vazio)
            run.escreve(Tabela::Fongrupo, grupos2020(grupos2021Lista));
        run.bloco({ Tabela::Vingrupo, Guarda::Marcador, u"select * from vingrupo where vingrupo = '118' "_s,
            escolhe(vinculos2019() + vinculosAcrescidos2021(), vinculos2021Lista) });
    }
    run.bloco({ Tabela::Fonro, Guarda::MarcadorEntaoTabela,
        ano == 2020 ? u"SELECT * FROM FONRO WHERE FONRO = '9130' "_s : u"SELECT * FROM FONRO WHERE FONRO = '2100' "_s,
        origens2020(), u"FONRO"_s, u"SELECT * FROM FONRO"_s });
}

// -------------------------------------------------------------------------------------------------- from 2022

const char *const grupos2022Lista
    = "500, 501, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, 601, "
      "602, 603, 604, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 665, 669, 700, 701, 702, 703, 704, 705, "
      "706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 749, 750, 751, 752, 753, 754, 755, 756, "
      "757, 758, 759, 761, 799, 800, 801, 802, 860, 861, 862, 869, 880, 898, 899";

// The wording of the court's tables from 2023 where it differs from the national one; the extra-budgetary sources
// are marked on their national name.
Descricoes textosGruposDesde2023(const Descricoes &nacionais)
{
    Descricoes textos {
        { u"545"_s, u"Recursos de Precatórios do FUNDEB (2007- 2020)."_s },
        { u"546"_s, u"Transferências do FUNDEB - Complementação da União - criação de matrículas em tempo integral"_s },
        { u"605"_s,
            u"Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para "
            "profissionais da enfermagem."_s },
        { u"762"_s, u"Recursos de Alienação de Ativos - Cessão de Direitos Creditórios"_s },
        { u"803"_s, u"Recursos Vinculados ao Sistema de Proteção Social dos Militares (SPSM)"_s },
        { u"862"_s, u"Recursos de Depósitos de Terceiros"_s },
        { u"863"_s, u"Recursos a Distribuir - Comitê Gestor IBS"_s },
        { u"898"_s, u"Recursos a Classificar"_s },
    };
    for (const char *codigo : { "860", "861", "862", "863", "869", "898" }) {
        const QString grupo = QString::fromLatin1(codigo);
        textos.insert(grupo, textos.value(grupo, nacionais.value(grupo)) + naoExecutavel());
    }
    return textos;
}

const Lista &vinculos2022()
{
    static const Lista linhas {
        { u"120"_s, u"Recursos Desvinculados"_s },
        { u"150"_s, u"RPPS - Déficit Atuarial - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"200"_s, u"Educação - Despesas com MDE"_s },
        { u"215"_s, u"Educação - Amortização e Custeio de Operações de Crédito no Ensino Infantil"_s },
        { u"220"_s, u"Educação - Amortização e Custeio de Operações de Crédito no Ensino Fundamental"_s },
        { u"230"_s, u"FUNDEB - Profissionais da Educação Básica"_s },
        { u"300"_s, u"Saúde - Despesas com ASPS"_s },
        { u"315"_s, u"Saúde - Amortização e Custeio de Operações de Crédito"_s },
        { u"999"_s, u"Não se aplica"_s },
    };
    return linhas;
}

const Lista &vinculosDesde2024()
{
    static const Lista linhas {
        { u"120"_s, u"Recursos Desvinculados"_s },
        { u"150"_s, u"RPPS - Déficit Atuarial - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"200"_s, u"Educação - Despesas com MDE"_s },
        { u"215"_s, u"Educação - Amortização e Custeio de Operações de Crédito no Ensino Infantil"_s },
        { u"220"_s, u"Educação - Amortização e Custeio de Operações de Crédito no Ensino Fundamental"_s },
        { u"230"_s, u"FUNDEB - Profissionais da Educação Básica"_s },
        { u"231"_s, u"FUNDEB - Criação de matrículas em tempo integral (ETI)"_s, {}, {}, {}, 2026 },
        { u"232"_s, u"FUNDEB - Profissionais da Educação Básica + ETI"_s, {}, {}, {}, 2026 },
        { u"300"_s, u"Saúde - Despesas com ASPS"_s },
        { u"315"_s, u"Saúde - Amortização e Custeio de Operações de Crédito"_s },
        { u"999"_s, u"Não se aplica"_s },
    };
    return linhas;
}

const Lista &origens2022()
{
    static const Lista linhas {
        { u"1111"_s,
            u"Benefícios Previdenciários - Poder Executivo - Fundo em Capitalização (Plano Previdenciário)."_s },
        { u"1121"_s,
            u"Benefícios Previdenciários - Poder Legislativo - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"2111"_s, u"Benefícios Previdenciários - Poder Executivo - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2121"_s, u"Benefícios Previdenciários - Poder Legislativo - Fundo em Repartição (Plano Financeiro)"_s },
        { u"3111"_s,
            u"Transferências da União decorrentes de Emendas Parlamentares Individuais - Saúde (Art. 166, § 9º, c/c Art. 166-A, inciso II, da CF/88)"_s },
        { u"3112"_s,
            u"Transferências da União decorrentes de Emendas Parlamentares Individuais - Demais destinações (Art. 166, § 9º, c/c Art. 166-A, incisos I e II, da CF/88)"_s },
        { u"3120"_s,
            u"Transferências da União decorrentes de Emendas Parlamentares de Bancada (Art. 166, § 12, CF/88)"_s },
        { u"9120"_s,
            u"Recursos oriundos da Cessão Onerosa do Bônus de Assinatura do Pré-Sal destinados aos Municípios, nos termos da Lei 13.885/2019 e alterações posteriores"_s },
        { u"9999"_s, u"Não se Aplica"_s },
    };
    return linhas;
}

const Lista &origens2023()
{
    static const Lista linhas {
        { u"1111"_s,
            u"Benefícios previdenciários - Poder Executivo – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1121"_s,
            u"Benefícios previdenciários - Poder Legislativo – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"2111"_s, u"Benefícios previdenciários - Poder Executivo - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2121"_s, u"Benefícios previdenciários - Poder Legislativo - Fundo em Repartição (Plano Financeiro)"_s },
        { u"3120"_s,
            u"Identificação das Transferências da União decorrentes de emendas parlamentares de bancada (Art. 166, § 12, CF/88)"_s },
        { u"3220"_s, u"Identificação das Transferências do Estado decorrentes de emendas parlamentares de bancada"_s },
        { u"7000"_s,
            u"Transferências da União decorrentes de Emendas Parlamentares Individuais - Saúde (Art. 166, § 9º, da CF/88)"_s },
        { u"7001"_s,
            u"Transferências da União decorrentes de Emendas Parlamentares Individuais - Demais destinações (Art. 166, § 9º, da CF/88)"_s },
        { u"7002"_s,
            u"Identificação das Transferências do Estado decorrentes de emendas parlamentares de individuais - Saúde, Educação e Cultura"_s },
        { u"7003"_s,
            u"Identificação das Transferências do Estado decorrentes de emendas parlamentares de individuais - Demais destinações"_s },
        { u"7004"_s, u"Identificação das Taxas decorrentes da prestação de serviços de manejo de resíduos sólidos"_s },
        { u"9120"_s,
            u"Recursos oriundos da cota-parte do bônus de assinatura de contrato de partilha de produção destinados aos Municípios"_s },
        { u"9999"_s, u"Não se Aplica"_s },
    };
    return linhas;
}

const Lista &origensDesde2024()
{
    static const Lista linhas {
        { u"1010"_s,
            u"Identificação das despesas custeadas com os recursos decorrentes da postergação do pagamento da dívida com a União em razão de calamidade pública"_s,
            {}, {}, {}, 2026 },
        { u"1111"_s,
            u"Benefícios previdenciários - Poder Executivo – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1121"_s,
            u"Benefícios previdenciários - Poder Legislativo – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"2111"_s, u"Benefícios previdenciários - Poder Executivo - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2121"_s, u"Benefícios previdenciários - Poder Legislativo - Fundo em Repartição (Plano Financeiro)"_s },
        { u"3101"_s, u"Identificação das transferências da União para enfrentamento à calamidade pública."_s, {}, {},
            {}, 2025 },
        { u"3111"_s,
            u"Identificação das transferências da União decorrentes de emendas parlamentares individuais - calamidade pública."_s,
            {}, {}, {}, 2025 },
        { u"3120"_s,
            u"Identificação das Transferências da União decorrentes de emendas parlamentares de bancada (Art. 166, § 12, CF/88)"_s },
        { u"3121"_s,
            u"Identificação das Transferências da União decorrentes de emendas parlamentares de bancada - calamidade pública."_s,
            {}, {}, {}, 2025 },
        { u"3130"_s, u"Identificação das Transferências da União decorrentes de emendas parlamentares de comissão"_s,
            {}, {}, {}, 2025 },
        { u"3140"_s, u"Identificação das Transferências da União decorrentes de emendas parlamentares de relator"_s, {},
            {}, {}, 2025 },
        { u"3201"_s, u"Identificação das transferências do Estado para enfrentamento à calamidade pública."_s, {}, {},
            {}, 2025 },
        { u"3202"_s,
            u"Identificação das transferências de municípios e de demais instituições para enfrentamento à calamidade pública."_s,
            {}, {}, {}, 2025 },
        { u"3211"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares individuais - calamidade pública."_s,
            {}, {}, {}, 2025 },
        { u"3220"_s, u"Identificação das Transferências do Estado decorrentes de emendas parlamentares de bancada"_s },
        { u"3221"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares de bancada - calamidade pública."_s,
            {}, {}, {}, 2025 },
        { u"5001"_s,
            u"Identificação das receitas de compensação de precatórios com dívida ativa - Art. 105 ADCT - CF, de 1988"_s,
            {}, {}, {}, 2025 },
        { u"7000"_s,
            u"Transferências da União decorrentes de Emendas Parlamentares Individuais - Saúde (Art. 166, § 9º, da CF/88)"_s },
        { u"7001"_s,
            u"Transferências da União decorrentes de Emendas Parlamentares Individuais - Demais destinações (Art. 166, § 9º, da CF/88)"_s },
        { u"7002"_s,
            u"Identificação das Transferências do Estado decorrentes de emendas parlamentares de individuais - Saúde, Educação e Cultura"_s },
        { u"7003"_s,
            u"Identificação das Transferências do Estado decorrentes de emendas parlamentares de individuais - Demais destinações"_s },
        { u"7004"_s, u"Identificação das Taxas decorrentes da prestação de serviços de manejo de resíduos sólidos"_s },
        { u"7005"_s, u"Juros de Mora do Precatório do FUNDEF ou do FUNDEB (2007- 2020)"_s, {}, {}, {}, 2025 },
        { u"9120"_s,
            u"Recursos oriundos da cota-parte do bônus de assinatura de contrato de partilha de produção destinados aos Municípios"_s },
        { u"9999"_s, u"Não se Aplica"_s },
    };
    return linhas;
}

// The four blocks from 2022, each of the form marker, then the whole table; the use indicators are the same in
// every exercise.
void blocosDesde2022(SeedingRun &run, const QString &grupo, const Lista &grupos, const QString &vinculo,
    const Lista &vinculos, const QString &origem, const Lista &origens)
{
    run.bloco({ Tabela::Foninduso, Guarda::MarcadorEntaoTabela, u"select * from foninduso where foninduso = 9"_s,
        usosAte2021() + Lista { usosDesde2022().back() }, {}, u"select * from foninduso"_s });
    run.bloco({ Tabela::Fongrupo, Guarda::MarcadorEntaoTabela,
        u"select * from fongrupo where fongrupo = '"_s + grupo + u"' "_s, grupos, {}, u"select * from fongrupo"_s });
    run.bloco({ Tabela::Vingrupo, Guarda::MarcadorEntaoTabela,
        u"select * from vingrupo where vingrupo = '"_s + vinculo + u"' "_s, vinculos, {},
        u"select * from vingrupo"_s });
    run.bloco({ Tabela::Fonro, Guarda::MarcadorEntaoTabela, u"SELECT * FROM FONRO WHERE FONRO = '"_s + origem + u"' "_s,
        origens, u"FONRO"_s, u"SELECT * FROM FONRO"_s });
}

} // namespace

void secaoPI(SeedingRun &run)
{
    const int ano = run.exercicio();
    if (ano == 2014) {
        if (run.contagem(u"SELECT CAST(COUNT(VINCODIGO) AS INTEGER) Q FROM VINCODIGO WHERE PADRAO='S' "_s) == 0)
            reconstroi(run, excluiCodigosPadrao, false, grupos2014(), vinculos2014(), ano);
    } else if (ano == 2018) {
        if (run.contagem(u"SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='960' "_s) != 0)
            return;
        // The wide delete when the table already holds codes of group 540; its failure does not stop the rebuild.
        const bool largo
            = run.contagem(u"SELECT CAST(COUNT(VINCODIGO) AS INTEGER) Q FROM VINCODIGO WHERE VINGRUPO='540' "_s) > 0;
        reconstroi(run, largo ? excluiCodigosSemUso : excluiCodigosPadrao, true, grupos2018(), vinculos2018(), ano);
    } else if (ano == 2019) {
        run.bloco({ Tabela::Foninduso, Guarda::Nenhuma, u"select * from foninduso"_s, usosAte2021() });
        run.bloco({ Tabela::Fongrupo, Guarda::Nenhuma, u"select * from fongrupo"_s, grupos2019() });
        run.escreve(Tabela::Vingrupo, vinculos2019());
        core::ExibeMensagem(u"TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO "
                            "SAGRES 2019!"_s,
            platform::ui::MessageType::Warning);
    } else if (ano == 2020 || ano == 2021) {
        blocos2020(run, ano);
    } else if (ano == 2022) {
        blocosDesde2022(run, u"604"_s, grupos(grupos2022Lista, gruposDesde2022(), gruposTextos2022()), u"999"_s,
            vinculos2022(), u"1111"_s, origens2022());
    } else if (ano == 2023) {
        blocosDesde2022(run, u"605"_s,
            grupos(gruposLista2023, nomesNacionais2023(), textosGruposDesde2023(nomesNacionais2023())), u"999"_s,
            vinculos2022(), u"7000"_s, origens2023());
    } else if (ano > 2023) {
        Lista lista = grupos(gruposListaDesde2024, gruposDesde2022(), textosGruposDesde2023(gruposDesde2022()));
        lista = aPartirDe(lista, 2025, "503, 545, 546, 747, 748, 762, 804");
        lista = aPartirDe(lista, 2026, "722, 863");
        const QString grupo = ano == 2024 ? u"704"_s : (ano == 2025 ? u"546"_s : u"863"_s);
        const QString origem = ano == 2024 ? u"7000"_s : (ano == 2025 ? u"3202"_s : u"1010"_s);
        blocosDesde2022(
            run, grupo, lista, ano < 2026 ? u"999"_s : u"231"_s, vinculosDesde2024(), origem, origensDesde2024());
    }
}

} // namespace validation::seeding
