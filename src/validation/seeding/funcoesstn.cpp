// The function texts of the National Treasury's fund sources from 2022: what each source controls, as the Treasury's
// classification states it.
#include "seeding.h"

#include <iterator>
#include <utility>

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

const QString convenios2022 = u"Convênios e Instrumentos Congêneres"_s;

// Each source's code and function text.
constexpr std::pair<const char16_t *, const char16_t *> funcoes[] {
    { u"500",
        u"Controle dos recursos arrecadados de impostos e de transferências de impostos que não estão vinculados a "
        "nenhum órgão, fundo ou despesa e que podem ser aplicados livremente em qualquer finalidade." },
    { u"501",
        u"Controle dos recursos não vinculados que não se originam de impostos ou de transferências de impostos e "
        "que podem ser aplicados livremente em qualquer finalidade." },
    { u"502",
        u"Controle dos recursos não vinculados decorrentes da compensação, pela União, de perdas de arrecadação "
        "de impostos." },
    { u"503",
        u"Controle dos recursos do apoio financeiro prestado pela União aos entes em decorrência do reconhecimento "
        "de estado de calamidade pública." },
    { u"540",
        u"Controle dos recursos recebidos do FUNDEB provenientes dos impostos e das transferências de impostos "
        "que compõem o fundo." },
    { u"541",
        u"Controle dos recursos da complementação da União ao FUNDEB na modalidade Valor Anual por Aluno "
        "(VAAF)." },
    { u"542",
        u"Controle dos recursos da complementação da União ao FUNDEB na modalidade Valor Anual Total por Aluno "
        "(VAAT)." },
    { u"543",
        u"Controle dos recursos da complementação da União ao FUNDEB na modalidade Valor Aluno Ano Resultado "
        "(VAAR)." },
    { u"544",
        u"Controle dos recursos recebidos em decorrência de precatórios relativos à complementação da União ao "
        "FUNDEF." },
    { u"545",
        u"Controle dos recursos recebidos em decorrência de precatórios relativos à complementação da União ao "
        "FUNDEB do período de 2007 a 2020." },
    { u"546",
        u"Controle dos recursos da complementação da União ao FUNDEB destinados ao fomento das matrículas em "
        "tempo integral (ETI) na educação básica." },
    { u"550", u"Controle dos recursos da quota do salário-educação recebidos pelo ente." },
    { u"551",
        u"Controle dos recursos transferidos pelo FNDE no âmbito do Programa Dinheiro Direto na Escola "
        "(PDDE)." },
    { u"552",
        u"Controle dos recursos transferidos pelo FNDE no âmbito do Programa Nacional de Alimentação Escolar "
        "(PNAE)." },
    { u"553",
        u"Controle dos recursos transferidos pelo FNDE no âmbito do Programa Nacional de Apoio ao Transporte "
        "Escolar (PNATE)." },
    { u"569", u"Controle dos demais recursos transferidos pelo FNDE não classificados nas fontes anteriores." },
    { u"570",
        u"Controle dos recursos recebidos do Governo Federal por meio de convênios e outros repasses vinculados a "
        "programas de educação." },
    { u"571",
        u"Controle dos recursos recebidos do Estado por meio de convênios e outros repasses vinculados a "
        "programas de educação." },
    { u"572",
        u"Controle dos recursos recebidos de outros municípios por meio de convênios e outros repasses vinculados "
        "a programas de educação." },
    { u"573",
        u"Controle dos recursos de royalties e participação especial do petróleo e gás natural vinculados à "
        "educação." },
    { u"574", u"Controle dos recursos de operações de crédito vinculados a programas de educação." },
    { u"575", u"Controle das demais transferências vinculadas à educação não classificadas nas fontes anteriores." },
    { u"576", u"Controle dos recursos transferidos pelos Estados para programas de educação." },
    { u"599", u"Controle dos demais recursos vinculados à educação não classificados nas fontes anteriores." },
    { u"600",
        u"Controle dos recursos transferidos fundo a fundo pelo Governo Federal ao SUS destinados à manutenção "
        "das ações e serviços públicos de saúde." },
    { u"601",
        u"Controle dos recursos transferidos fundo a fundo pelo Governo Federal ao SUS destinados à estruturação "
        "da rede de serviços públicos de saúde." },
    { u"602",
        u"Controle dos demais recursos transferidos fundo a fundo pelo Governo Federal ao SUS não classificados "
        "nas fontes anteriores." },
    { u"603",
        u"Controle dos recursos do SUS transferidos pelo Governo Federal por outras formas que não a "
        "transferência fundo a fundo." },
    { u"604",
        u"Controle dos recursos transferidos pelo Governo Federal destinados ao pagamento do vencimento dos "
        "agentes comunitários de saúde e dos agentes de combate às endemias." },
    { u"605",
        u"Controle dos recursos da assistência financeira complementar da União destinada ao pagamento dos pisos "
        "salariais dos profissionais da enfermagem." },
    { u"621", u"Controle dos recursos transferidos fundo a fundo pelo Governo Estadual ao SUS." },
    { u"622", u"Controle dos recursos transferidos fundo a fundo pelos Governos Municipais ao SUS." },
    { u"631",
        u"Controle dos recursos recebidos do Governo Federal por meio de convênios e outros repasses vinculados a "
        "programas de saúde." },
    { u"632",
        u"Controle dos recursos recebidos do Estado por meio de convênios e outros repasses vinculados a "
        "programas de saúde." },
    { u"633",
        u"Controle dos recursos recebidos de outros municípios por meio de convênios e outros repasses vinculados "
        "a programas de saúde." },
    { u"634", u"Controle dos recursos de operações de crédito vinculados a programas de saúde." },
    { u"635",
        u"Controle dos recursos de royalties e participação especial do petróleo e gás natural vinculados à "
        "saúde." },
    { u"636", u"Controle das demais transferências vinculadas à saúde não classificadas nas fontes anteriores." },
    { u"659", u"Controle dos demais recursos vinculados à saúde não classificados nas fontes anteriores." },
    { u"660", u"Controle dos recursos transferidos pelo Fundo Nacional de Assistência Social (FNAS)." },
    { u"661", u"Controle dos recursos transferidos pelos Fundos Estaduais de Assistência Social." },
    { u"662", u"Controle dos recursos transferidos pelos Fundos Municipais de Assistência Social." },
    { u"665",
        u"Controle dos recursos recebidos por meio de convênios e outros repasses vinculados a programas de "
        "assistência social." },
    { u"669",
        u"Controle dos demais recursos vinculados à assistência social não classificados nas fontes "
        "anteriores." },
    { u"700",
        u"Controle dos recursos recebidos da União por meio de convênios e outros repasses não vinculados à "
        "educação, à saúde ou à assistência social." },
    { u"701",
        u"Controle dos recursos recebidos dos Estados por meio de convênios e outros repasses não vinculados à "
        "educação, à saúde ou à assistência social." },
    { u"702",
        u"Controle dos recursos recebidos dos Municípios por meio de convênios e outros repasses não vinculados "
        "à educação, à saúde ou à assistência social." },
    { u"703", u"Controle dos recursos recebidos de instituições privadas por meio de convênios e outros repasses." },
    { u"704",
        u"Controle dos recursos transferidos pela União referentes às compensações financeiras pela exploração "
        "de recursos naturais, exceto os vinculados à educação e à saúde." },
    { u"705",
        u"Controle dos recursos transferidos pelos Estados referentes às compensações financeiras pela "
        "exploração de recursos naturais." },
    { u"706",
        u"Controle dos recursos da transferência especial da União decorrente de emendas parlamentares "
        "individuais, conforme o art. 166-A da Constituição Federal." },
    { u"707",
        u"Controle dos recursos do auxílio financeiro da União previsto no inciso I do art. 5º da Lei "
        "Complementar nº 173/2020." },
    { u"708",
        u"Controle dos recursos transferidos pela União referentes à compensação financeira pela utilização de "
        "recursos hídricos." },
    { u"709", u"Controle das demais transferências da União não classificadas nas fontes anteriores." },
    { u"710",
        u"Controle dos recursos da transferência especial dos Estados decorrente de emendas parlamentares "
        "individuais." },
    { u"711", u"Controle das demais transferências obrigatórias que não decorrem de repartição de receitas." },
    { u"712", u"Controle dos recursos transferidos destinados ao setor cultural." },
    { u"713", u"Controle dos recursos transferidos destinados aos demais setores da cultura." },
    { u"714",
        u"Controle das demais transferências destinadas ao setor cultural não classificadas nas fontes "
        "anteriores." },
    { u"715",
        u"Controle dos recursos transferidos ao setor audiovisual nos termos do art. 5º da Lei Complementar nº "
        "195/2022." },
    { u"716",
        u"Controle dos recursos transferidos aos demais setores da cultura nos termos do art. 8º da Lei "
        "Complementar nº 195/2022." },
    { u"717", u"Controle de outras transferências destinadas ao setor cultural." },
    { u"718", u"Controle das demais transferências destinadas ao setor cultural." },
    { u"719", u"Controle das demais transferências obrigatórias não classificadas nas fontes anteriores." },
    { u"720",
        u"Controle dos recursos transferidos pela União referentes às participações na exploração de petróleo e "
        "gás natural destinadas ao Fundo Especial do Petróleo (FEP), nos termos da Lei nº 9.478/1997." },
    { u"721",
        u"Controle dos recursos transferidos pela União referentes à cessão onerosa de petróleo, nos termos da "
        "Lei nº 13.885/2019." },
    { u"722",
        u"Controle dos recursos transferidos pelo Fundo de Equalização Federativa (FEF) no âmbito do Programa de "
        "Pleno Pagamento de Dívidas dos Estados (Propag), nos termos da Lei Complementar nº 212/2025." },
    { u"747", u"Controle das demais transferências da União com vinculação não classificadas nas fontes anteriores." },
    { u"748",
        u"Controle das demais transferências dos Estados com vinculação não classificadas nas fontes "
        "anteriores." },
    { u"749", u"Controle das demais transferências com vinculação não classificadas nas fontes anteriores." },
    { u"750",
        u"Controle dos recursos da Contribuição de Intervenção no Domínio Econômico (CIDE) recebidos pelo "
        "ente." },
    { u"751", u"Controle dos recursos da Contribuição para o Custeio do Serviço de Iluminação Pública (COSIP)." },
    { u"752",
        u"Controle dos recursos vinculados ao trânsito, como as multas de trânsito e as receitas a elas "
        "relacionadas." },
    { u"753",
        u"Controle dos recursos provenientes de taxas, contribuições e preços públicos vinculados por lei a "
        "finalidade específica." },
    { u"754", u"Controle dos recursos de operações de crédito não vinculados à educação ou à saúde." },
    { u"755", u"Controle dos recursos provenientes da alienação de bens e ativos." },
    { u"756", u"Controle dos recursos vinculados a programas de parcelamento de débitos." },
    { u"757", u"Controle dos recursos de depósitos judiciais referentes a lides das quais o ente faz parte." },
    { u"758", u"Controle dos recursos de depósitos judiciais referentes a lides das quais o ente não faz parte." },
    { u"759", u"Controle dos recursos vinculados a fundos por determinação legal." },
    { u"760", u"Controle dos recursos de emolumentos, taxas e custas vinculados por lei." },
    { u"761", u"Controle dos recursos vinculados ao Fundo de Combate e Erradicação da Pobreza." },
    { u"762",
        u"Controle dos recursos provenientes da alienação de ativos decorrentes da cessão de direitos "
        "creditórios." },
    { u"799", u"Controle dos demais recursos com vinculação legal não classificados nas fontes anteriores." },
    { u"800",
        u"Controle dos recursos vinculados ao Regime Próprio de Previdência Social do fundo em capitalização "
        "(plano previdenciário)." },
    { u"801",
        u"Controle dos recursos vinculados ao Regime Próprio de Previdência Social do fundo em repartição (plano "
        "financeiro)." },
    { u"802", u"Controle dos recursos vinculados à taxa de administração do Regime Próprio de Previdência Social." },
    { u"803", u"Controle dos recursos vinculados ao Sistema de Proteção Social dos Militares (SPSM)." },
    { u"804", u"Controle dos demais recursos previdenciários não classificados nas fontes anteriores." },
    { u"860", u"Controle dos recursos extraorçamentários, não passíveis de execução orçamentária." },
    { u"861", u"Controle dos recursos extraorçamentários vinculados, não passíveis de execução orçamentária." },
    { u"862", u"Controle dos depósitos de terceiros recebidos pelo ente, não passíveis de execução orçamentária." },
    { u"863",
        u"Controle dos recursos financeiros do IBS sob responsabilidade do Comitê Gestor a serem geridos e, após "
        "cumpridos os requisitos legais pertinentes, distribuídos aos estados, DF e municípios." },
    { u"869", u"Controle dos demais recursos extraorçamentários não classificados nas fontes anteriores." },
    { u"880", u"Controle dos recursos próprios dos consórcios públicos." },
    { u"898",
        u"Controle provisório dos recursos arrecadados cuja fonte ainda não foi identificada, até a sua "
        "classificação." },
    { u"899", u"Controle dos demais recursos vinculados não classificados nas fontes anteriores." },
};

} // namespace

const Descricoes &funcoesFontesStn()
{
    static const Descricoes tabela = [] {
        Descricoes textos;
        textos.reserve(qsizetype(std::size(funcoes)));
        for (const auto &[codigo, texto] : funcoes)
            textos.insert(QString::fromUtf16(codigo), QString::fromUtf16(texto));
        return textos;
    }();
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
