// The function texts of the National Treasury's fund sources from 2022: what each source controls, as the Treasury's
// classification states it.
#include "seeding.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

const QString convenios2022 = u"Convênios e Instrumentos Congêneres"_s;

} // namespace

const Descricoes &funcoesFontesStn()
{
    static const Descricoes tabela {
        { u"500"_s,
            u"Controle dos recursos arrecadados de impostos e de transferências de impostos que não estão vinculados a "
            "nenhum órgão, fundo ou despesa e que podem ser aplicados livremente em qualquer finalidade."_s },
        { u"501"_s,
            u"Controle dos recursos não vinculados que não se originam de impostos ou de transferências de impostos e "
            "que podem ser aplicados livremente em qualquer finalidade."_s },
        { u"502"_s,
            u"Controle dos recursos não vinculados decorrentes da compensação, pela União, de perdas de arrecadação "
            "de impostos."_s },
        { u"503"_s,
            u"Controle dos recursos do apoio financeiro prestado pela União aos entes em decorrência do reconhecimento "
            "de estado de calamidade pública."_s },
        { u"540"_s,
            u"Controle dos recursos recebidos do FUNDEB provenientes dos impostos e das transferências de impostos "
            "que compõem o fundo."_s },
        { u"541"_s,
            u"Controle dos recursos da complementação da União ao FUNDEB na modalidade Valor Anual por Aluno "
            "(VAAF)."_s },
        { u"542"_s,
            u"Controle dos recursos da complementação da União ao FUNDEB na modalidade Valor Anual Total por Aluno "
            "(VAAT)."_s },
        { u"543"_s,
            u"Controle dos recursos da complementação da União ao FUNDEB na modalidade Valor Aluno Ano Resultado "
            "(VAAR)."_s },
        { u"544"_s,
            u"Controle dos recursos recebidos em decorrência de precatórios relativos à complementação da União ao "
            "FUNDEF."_s },
        { u"545"_s,
            u"Controle dos recursos recebidos em decorrência de precatórios relativos à complementação da União ao "
            "FUNDEB do período de 2007 a 2020."_s },
        { u"546"_s,
            u"Controle dos recursos da complementação da União ao FUNDEB destinados ao fomento das matrículas em "
            "tempo integral (ETI) na educação básica."_s },
        { u"550"_s, u"Controle dos recursos da quota do salário-educação recebidos pelo ente."_s },
        { u"551"_s,
            u"Controle dos recursos transferidos pelo FNDE no âmbito do Programa Dinheiro Direto na Escola "
            "(PDDE)."_s },
        { u"552"_s,
            u"Controle dos recursos transferidos pelo FNDE no âmbito do Programa Nacional de Alimentação Escolar "
            "(PNAE)."_s },
        { u"553"_s,
            u"Controle dos recursos transferidos pelo FNDE no âmbito do Programa Nacional de Apoio ao Transporte "
            "Escolar (PNATE)."_s },
        { u"569"_s, u"Controle dos demais recursos transferidos pelo FNDE não classificados nas fontes anteriores."_s },
        { u"570"_s,
            u"Controle dos recursos recebidos do Governo Federal por meio de convênios e outros repasses vinculados a "
            "programas de educação."_s },
        { u"571"_s,
            u"Controle dos recursos recebidos do Estado por meio de convênios e outros repasses vinculados a "
            "programas de educação."_s },
        { u"572"_s,
            u"Controle dos recursos recebidos de outros municípios por meio de convênios e outros repasses vinculados "
            "a programas de educação."_s },
        { u"573"_s,
            u"Controle dos recursos de royalties e participação especial do petróleo e gás natural vinculados à "
            "educação."_s },
        { u"574"_s, u"Controle dos recursos de operações de crédito vinculados a programas de educação."_s },
        { u"575"_s,
            u"Controle das demais transferências vinculadas à educação não classificadas nas fontes anteriores."_s },
        { u"576"_s, u"Controle dos recursos transferidos pelos Estados para programas de educação."_s },
        { u"599"_s, u"Controle dos demais recursos vinculados à educação não classificados nas fontes anteriores."_s },
        { u"600"_s,
            u"Controle dos recursos transferidos fundo a fundo pelo Governo Federal ao SUS destinados à manutenção "
            "das ações e serviços públicos de saúde."_s },
        { u"601"_s,
            u"Controle dos recursos transferidos fundo a fundo pelo Governo Federal ao SUS destinados à estruturação "
            "da rede de serviços públicos de saúde."_s },
        { u"602"_s,
            u"Controle dos demais recursos transferidos fundo a fundo pelo Governo Federal ao SUS não classificados "
            "nas fontes anteriores."_s },
        { u"603"_s,
            u"Controle dos recursos do SUS transferidos pelo Governo Federal por outras formas que não a "
            "transferência fundo a fundo."_s },
        { u"604"_s,
            u"Controle dos recursos transferidos pelo Governo Federal destinados ao pagamento do vencimento dos "
            "agentes comunitários de saúde e dos agentes de combate às endemias."_s },
        { u"605"_s,
            u"Controle dos recursos da assistência financeira complementar da União destinada ao pagamento dos pisos "
            "salariais dos profissionais da enfermagem."_s },
        { u"621"_s, u"Controle dos recursos transferidos fundo a fundo pelo Governo Estadual ao SUS."_s },
        { u"622"_s, u"Controle dos recursos transferidos fundo a fundo pelos Governos Municipais ao SUS."_s },
        { u"631"_s,
            u"Controle dos recursos recebidos do Governo Federal por meio de convênios e outros repasses vinculados a "
            "programas de saúde."_s },
        { u"632"_s,
            u"Controle dos recursos recebidos do Estado por meio de convênios e outros repasses vinculados a "
            "programas de saúde."_s },
        { u"633"_s,
            u"Controle dos recursos recebidos de outros municípios por meio de convênios e outros repasses vinculados "
            "a programas de saúde."_s },
        { u"634"_s, u"Controle dos recursos de operações de crédito vinculados a programas de saúde."_s },
        { u"635"_s,
            u"Controle dos recursos de royalties e participação especial do petróleo e gás natural vinculados à "
            "saúde."_s },
        { u"636"_s,
            u"Controle das demais transferências vinculadas à saúde não classificadas nas fontes anteriores."_s },
        { u"659"_s, u"Controle dos demais recursos vinculados à saúde não classificados nas fontes anteriores."_s },
        { u"660"_s, u"Controle dos recursos transferidos pelo Fundo Nacional de Assistência Social (FNAS)."_s },
        { u"661"_s, u"Controle dos recursos transferidos pelos Fundos Estaduais de Assistência Social."_s },
        { u"662"_s, u"Controle dos recursos transferidos pelos Fundos Municipais de Assistência Social."_s },
        { u"665"_s,
            u"Controle dos recursos recebidos por meio de convênios e outros repasses vinculados a programas de "
            "assistência social."_s },
        { u"669"_s,
            u"Controle dos demais recursos vinculados à assistência social não classificados nas fontes "
            "anteriores."_s },
        { u"700"_s,
            u"Controle dos recursos recebidos da União por meio de convênios e outros repasses não vinculados à "
            "educação, à saúde ou à assistência social."_s },
        { u"701"_s,
            u"Controle dos recursos recebidos dos Estados por meio de convênios e outros repasses não vinculados à "
            "educação, à saúde ou à assistência social."_s },
        { u"702"_s,
            u"Controle dos recursos recebidos dos Municípios por meio de convênios e outros repasses não vinculados "
            "à educação, à saúde ou à assistência social."_s },
        { u"703"_s,
            u"Controle dos recursos recebidos de instituições privadas por meio de convênios e outros repasses."_s },
        { u"704"_s,
            u"Controle dos recursos transferidos pela União referentes às compensações financeiras pela exploração "
            "de recursos naturais, exceto os vinculados à educação e à saúde."_s },
        { u"705"_s,
            u"Controle dos recursos transferidos pelos Estados referentes às compensações financeiras pela "
            "exploração de recursos naturais."_s },
        { u"706"_s,
            u"Controle dos recursos da transferência especial da União decorrente de emendas parlamentares "
            "individuais, conforme o art. 166-A da Constituição Federal."_s },
        { u"707"_s,
            u"Controle dos recursos do auxílio financeiro da União previsto no inciso I do art. 5º da Lei "
            "Complementar nº 173/2020."_s },
        { u"708"_s,
            u"Controle dos recursos transferidos pela União referentes à compensação financeira pela utilização de "
            "recursos hídricos."_s },
        { u"709"_s, u"Controle das demais transferências da União não classificadas nas fontes anteriores."_s },
        { u"710"_s,
            u"Controle dos recursos da transferência especial dos Estados decorrente de emendas parlamentares "
            "individuais."_s },
        { u"711"_s, u"Controle das demais transferências obrigatórias que não decorrem de repartição de receitas."_s },
        { u"712"_s, u"Controle dos recursos transferidos destinados ao setor cultural."_s },
        { u"713"_s, u"Controle dos recursos transferidos destinados aos demais setores da cultura."_s },
        { u"714"_s,
            u"Controle das demais transferências destinadas ao setor cultural não classificadas nas fontes "
            "anteriores."_s },
        { u"715"_s,
            u"Controle dos recursos transferidos ao setor audiovisual nos termos do art. 5º da Lei Complementar nº "
            "195/2022."_s },
        { u"716"_s,
            u"Controle dos recursos transferidos aos demais setores da cultura nos termos do art. 8º da Lei "
            "Complementar nº 195/2022."_s },
        { u"717"_s, u"Controle de outras transferências destinadas ao setor cultural."_s },
        { u"718"_s, u"Controle das demais transferências destinadas ao setor cultural."_s },
        { u"719"_s, u"Controle das demais transferências obrigatórias não classificadas nas fontes anteriores."_s },
        { u"720"_s,
            u"Controle dos recursos transferidos pela União referentes às participações na exploração de petróleo e "
            "gás natural destinadas ao Fundo Especial do Petróleo (FEP), nos termos da Lei nº 9.478/1997."_s },
        { u"721"_s,
            u"Controle dos recursos transferidos pela União referentes à cessão onerosa de petróleo, nos termos da "
            "Lei nº 13.885/2019."_s },
        { u"722"_s,
            u"Controle dos recursos transferidos pelo Fundo de Equalização Federativa (FEF) no âmbito do Programa de "
            "Pleno Pagamento de Dívidas dos Estados (Propag), nos termos da Lei Complementar nº 212/2025."_s },
        { u"747"_s,
            u"Controle das demais transferências da União com vinculação não classificadas nas fontes anteriores."_s },
        { u"748"_s,
            u"Controle das demais transferências dos Estados com vinculação não classificadas nas fontes "
            "anteriores."_s },
        { u"749"_s, u"Controle das demais transferências com vinculação não classificadas nas fontes anteriores."_s },
        { u"750"_s,
            u"Controle dos recursos da Contribuição de Intervenção no Domínio Econômico (CIDE) recebidos pelo "
            "ente."_s },
        { u"751"_s,
            u"Controle dos recursos da Contribuição para o Custeio do Serviço de Iluminação Pública (COSIP)."_s },
        { u"752"_s,
            u"Controle dos recursos vinculados ao trânsito, como as multas de trânsito e as receitas a elas "
            "relacionadas."_s },
        { u"753"_s,
            u"Controle dos recursos provenientes de taxas, contribuições e preços públicos vinculados por lei a "
            "finalidade específica."_s },
        { u"754"_s, u"Controle dos recursos de operações de crédito não vinculados à educação ou à saúde."_s },
        { u"755"_s, u"Controle dos recursos provenientes da alienação de bens e ativos."_s },
        { u"756"_s, u"Controle dos recursos vinculados a programas de parcelamento de débitos."_s },
        { u"757"_s, u"Controle dos recursos de depósitos judiciais referentes a lides das quais o ente faz parte."_s },
        { u"758"_s,
            u"Controle dos recursos de depósitos judiciais referentes a lides das quais o ente não faz parte."_s },
        { u"759"_s, u"Controle dos recursos vinculados a fundos por determinação legal."_s },
        { u"760"_s, u"Controle dos recursos de emolumentos, taxas e custas vinculados por lei."_s },
        { u"761"_s, u"Controle dos recursos vinculados ao Fundo de Combate e Erradicação da Pobreza."_s },
        { u"762"_s,
            u"Controle dos recursos provenientes da alienação de ativos decorrentes da cessão de direitos "
            "creditórios."_s },
        { u"799"_s, u"Controle dos demais recursos com vinculação legal não classificados nas fontes anteriores."_s },
        { u"800"_s,
            u"Controle dos recursos vinculados ao Regime Próprio de Previdência Social do fundo em capitalização "
            "(plano previdenciário)."_s },
        { u"801"_s,
            u"Controle dos recursos vinculados ao Regime Próprio de Previdência Social do fundo em repartição (plano "
            "financeiro)."_s },
        { u"802"_s,
            u"Controle dos recursos vinculados à taxa de administração do Regime Próprio de Previdência Social."_s },
        { u"803"_s, u"Controle dos recursos vinculados ao Sistema de Proteção Social dos Militares (SPSM)."_s },
        { u"804"_s, u"Controle dos demais recursos previdenciários não classificados nas fontes anteriores."_s },
        { u"860"_s, u"Controle dos recursos extraorçamentários, não passíveis de execução orçamentária."_s },
        { u"861"_s, u"Controle dos recursos extraorçamentários vinculados, não passíveis de execução orçamentária."_s },
        { u"862"_s,
            u"Controle dos depósitos de terceiros recebidos pelo ente, não passíveis de execução orçamentária."_s },
        { u"863"_s,
            u"Controle dos recursos financeiros do IBS sob responsabilidade do Comitê Gestor a serem geridos e, após "
            "cumpridos os requisitos legais pertinentes, distribuídos aos estados, DF e municípios."_s },
        { u"869"_s, u"Controle dos demais recursos extraorçamentários não classificados nas fontes anteriores."_s },
        { u"880"_s, u"Controle dos recursos próprios dos consórcios públicos."_s },
        { u"898"_s,
            u"Controle provisório dos recursos arrecadados cuja fonte ainda não foi identificada, até a sua "
            "classificação."_s },
        { u"899"_s, u"Controle dos demais recursos vinculados não classificados nas fontes anteriores."_s },
    };
    return tabela;
}

const Descricoes &funcoesFontesStn2022()
{
    // The first table named the partnerships "Convênios e Instrumentos Congêneres" where the later ones read
    // "convênios e outros repasses".
    static const Descricoes tabela = [] {
        Descricoes textos;
        for (const QString &codigo : codigos("570, 571, 572, 631, 632, 633, 665, 700, 701, 702, 703")) {
            QString texto = funcoesFontesStn().value(codigo);
            texto.replace(u"convênios e outros repasses"_s, u"convênios e instrumentos congêneres"_s);
            textos.insert(codigo, texto);
        }
        return textos;
    }();
    return tabela;
}

const Descricoes &nomesFontesStn2022()
{
    static const Descricoes tabela = [] {
        Descricoes nomes { { u"500"_s, u"Recursos não vinculados de Impostos"_s } };
        for (const QString &codigo : codigos("570, 571, 572, 631, 632, 633, 665")) {
            QString nome = gruposDesde2022().value(codigo);
            nome.replace(u"Convênios e Outros Repasses"_s, convenios2022);
            nomes.insert(codigo, nome);
        }
        for (const QString &codigo : codigos("700, 701, 702, 703")) {
            QString nome = gruposDesde2022().value(codigo);
            nome.replace(u"Convênios ou Repasses"_s, u"Convênios ou Instrumentos Congêneres"_s);
            nomes.insert(codigo, nome);
        }
        return nomes;
    }();
    return tabela;
}

} // namespace validation::seeding
