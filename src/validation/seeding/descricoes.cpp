// Descriptions of the fund-source codes shared by the states' lists. Where the court's or the Treasury's text of a
// code is not known here the description is a plain one naming what the code identifies.
#include "seeding.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

// Codes are joined by a comma and a space, and the adjacent literals are glued together at compile
// time with nothing added between them. Each piece except the last must therefore end in ", ":
// without it after 702, the next piece would continue as "702703" and two codes would be lost. The
// last code, 899, has no separator after it, so code that splits the text on ", " gets no empty
// item at the end. Every code here has a description in gruposDesde2022().
const char *const gruposLista2023
    = "500, 501, 502, 540, 541, 542, 543, 544, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599, 600, "
      "601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, 700, 701, 702, "
      "703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 749, 750, 751, 752, 753, "
      "754, 755, 756, 757, 758, 759, 760, 761, 799, 800, 801, 802, 803, 860, 861, 862, 869, 880, 898, 899";
// This list keeps every code of gruposLista2023 and adds eleven: 503, 545, 546, 720, 721, 722,
// 747, 748, 762, 804 and 863. The two texts are independent, so a code that is valid in both
// periods has to be written in both. Both pointers are const objects at namespace scope, which
// have internal linkage unless an earlier declaration makes them extern. Another translation unit
// can therefore link to them only if such a declaration is visible before these definitions.
const char *const gruposListaDesde2024
    = "500, 501, 502, 503, 540, 541, 542, 543, 544, 545, 546, 550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, "
      "576, 599, 600, 601, 602, 603, 604, 605, 621, 622, 631, 632, 633, 634, 635, 636, 659, 660, 661, 662, 665, 669, "
      "700, 701, 702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, "
      "722, 747, 748, 749, 750, 751, 752, 753, 754, 755, 756, 757, 758, 759, 760, 761, 762, 799, 800, 801, 802, 803, "
      "804, 860, 861, 862, 863, 869, 880, 898, 899";

// Descriptions for the three-digit numbering used up to 2021. The numbers are not unique across
// periods: 540 means oil and gas royalties here but FUNDEB transfers in gruposDesde2022(), and 550
// means a Complementary Law 173/2020 transfer here but the Salário-Educação there. A caller must
// choose the table by the year of the data before looking up a code, because a lookup in the wrong
// table can succeed and return a plausible but false text.
const Descricoes &gruposAte2021()
{
    // The table is built on the first call and kept until the program ends, so later calls cost
    // only a check and the returned reference stays valid between calls. C++ makes this first
    // initialization thread-safe, and because it happens on demand the function also works when
    // called while other static objects are being built. Keys are text, not numbers: "001" and
    // "090" need their leading zeros, and a lookup with "1" would not match "001".
    static const Descricoes tabela {
        { u"001"_s, u"Recursos Ordinários"_s },
        { u"090"_s, u"Outros Recursos Não Vinculados"_s },
        { u"111"_s, u"Receitas de Impostos e de Transferência de Impostos - Educação"_s },
        { u"112"_s, u"Transferências do FUNDEB 60%"_s },
        { u"113"_s, u"Transferências do FUNDEB 40%"_s },
        { u"114"_s, u"Transferências do FUNDEB 60% – Complementação da União"_s },
        { u"115"_s, u"Transferências do FUNDEB 40% – Complementação da União"_s },
        { u"116"_s, u"Transferências do FUNDEB"_s },
        { u"117"_s, u"Transferências do FUNDEB – Complementação da União"_s },
        { u"118"_s, u"Transferências do FUNDEB 70% – Complementação da União - VAAT"_s },
        { u"119"_s, u"Transferências do FUNDEB 30% – Complementação da União - VAAT"_s },
        { u"120"_s, u"Transferência do Salário-Educação"_s },
        { u"121"_s, u"Transferências Diretas do FNDE referentes ao Programa Dinheiro Direto na Escola (PDDE)"_s },
        { u"122"_s, u"Transferências Diretas do FNDE referentes ao Programa Nacional de Alimentação Escolar (PNAE)"_s },
        { u"123"_s,
            u"Transferências Diretas do FNDE referentes ao Programa Nacional de Apoio ao Transporte Escolar (PNATE)"_s },
        { u"124"_s, u"Outras Transferências de Recursos do FNDE"_s },
        { u"125"_s, u"Transferências de Convênios Vinculadas à Educação"_s },
        { u"129"_s, u"Transferências do FUNDEB – Complementação da União - VAAT"_s },
        { u"130"_s, u"Royalties do Petróleo e Gás Natural Vinculados à Educação"_s },
        { u"140"_s, u"Operações de Crédito Vinculadas à Educação"_s },
        { u"150"_s, u"Outras Transferências Vinculadas à Educação"_s },
        { u"151"_s, u"Transferências do Estado Vinculadas à Educação"_s },
        { u"152"_s, u"Transferências de Municípios Vinculadas à Educação"_s },
        { u"190"_s, u"Outros Recursos Vinculados à Educação"_s },
        { u"211"_s, u"Receitas de Impostos e de Transferência de Impostos - Saúde"_s },
        { u"212"_s, u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal"_s },
        { u"213"_s, u"Transferências Fundo a Fundo de Recursos do SUS provenientes dos Governos Estaduais"_s },
        { u"214"_s,
            u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Custeio das "
            "Ações e Serviços Públicos de Saúde"_s },
        { u"215"_s,
            u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Investimento "
            "na Rede de Serviços Públicos de Saúde"_s },
        { u"216"_s, u"Transferências de Recursos do SUS - Outros Blocos"_s },
        { u"217"_s, u"Transferências de Recursos do SUS provenientes de Municípios"_s },
        { u"218"_s, u"Outras Transferências de Recursos do SUS"_s },
        { u"219"_s, u"Transferências de Recursos do SUS - Programas Específicos"_s },
        { u"220"_s, u"Transferências de Convênios Vinculadas à Saúde"_s },
        { u"221"_s, u"Outras Transferências de Convênios Vinculadas à Saúde"_s },
        { u"230"_s, u"Royalties do Petróleo e Gás Natural Vinculados à Saúde"_s },
        { u"240"_s, u"Operações de Crédito Vinculadas à Saúde"_s },
        { u"250"_s, u"Outras Transferências Vinculadas à Saúde"_s },
        { u"290"_s, u"Outros Recursos Vinculados à Saúde"_s },
        { u"311"_s, u"Transferências de Recursos do Fundo Nacional de Assistência Social - FNAS"_s },
        { u"312"_s, u"Transferências de Recursos dos Fundos Estaduais de Assistência Social"_s },
        { u"390"_s, u"Outros Recursos Vinculados à Assistência Social"_s },
        { u"410"_s, u"Recursos vinculados ao RPPS - Plano Previdenciário"_s },
        { u"420"_s, u"Recursos vinculados ao RPPS - Plano Financeiro"_s },
        { u"430"_s, u"Recursos vinculados ao RPPS - Taxa de Administração"_s },
        { u"450"_s, u"Outros Recursos Vinculados à Previdência Social"_s },
        { u"460"_s, u"Recursos Vinculados ao Sistema de Proteção Social dos Militares"_s },
        { u"510"_s, u"Transferências da CIDE"_s },
        { u"520"_s, u"Contribuição para o Custeio dos Serviços de Iluminação Pública - COSIP"_s },
        { u"530"_s, u"Transferências de Convênios não Vinculadas à Educação, à Saúde ou à Assistência Social"_s },
        { u"540"_s, u"Royalties do Petróleo e Gás Natural não Vinculados à Educação ou à Saúde"_s },
        { u"550"_s, u"Transferência da União - inciso I do art. 5º da Lei Complementar 173/2020"_s },
        { u"560"_s, u"Transferências da União – inciso I do art. 5º da Lei Complementar 173/2020"_s },
        { u"610"_s, u"Operações de Crédito não Vinculadas à Educação ou à Saúde"_s },
        { u"620"_s, u"Recursos de Alienação de Bens e Direitos"_s },
        { u"630"_s, u"Outras Transferências Vinculadas"_s },
        { u"910"_s, u"Recursos Extraorçamentários - Consignações"_s },
        { u"920"_s, u"Recursos Extraorçamentários - Depósitos e Cauções"_s },
        { u"930"_s, u"Recursos Extraorçamentários - Restos a Pagar"_s },
        { u"940"_s, u"Recursos Extraorçamentários - Convênios"_s },
        { u"950"_s, u"Recursos Extraorçamentários - Outros Depósitos"_s },
        { u"961"_s, u"Recursos de depósitos judiciais – Lides das quais o ente faz parte"_s },
        { u"962"_s, u"Recursos de depósitos judiciais – Lides das quais o ente não faz parte"_s },
        { u"970"_s, u"Recursos Extraorçamentários - Precatórios e Depósitos Judiciais"_s },
        { u"971"_s, u"Recursos extraorçamentários vinculados a precatórios"_s },
        { u"972"_s, u"Recursos extraorçamentários vinculados a depósitos judiciais"_s },
        { u"979"_s, u"Outros Recursos Extraorçamentários Vinculados"_s },
        { u"980"_s, u"Recursos Extraorçamentários a Classificar"_s },
        { u"990"_s, u"Outros Recursos Extraorçamentários"_s },
    };
    // The reference is const, so callers can read the shared table but cannot add to or alter it.
    // A caller that needs different texts must work on its own copy. Rows 112 to 115 split FUNDEB
    // into 60% and 40%, rows 118 and 119 split it into 70% and 30%, and 116, 117 and 129 state no
    // share. The percentage therefore has to be taken from the row's own text and cannot be
    // assumed for the whole table. Rows 550 and 560 read almost alike, so it is the code that
    // tells them apart.
    return tabela;
}

// Descriptions for the numbering used from 2022 on, covering each code named in gruposLista2023
// and gruposListaDesde2024. Having a text here does not mean that a code is valid in a given year:
// 503 is described here, yet it appears only in the later list. Validity has to be decided by the
// year's list and this table used just for the wording. Where a year words a code differently,
// gruposTextos2022() has its own text for it.
const Descricoes &gruposDesde2022()
{
    // Long descriptions are split over adjacent literals. Only the first piece carries the u
    // prefix and only the last carries _s, and both then apply to the whole joined text, so row
    // 553 becomes one QString ending in "Transporte Escolar (PNATE)". The pieces join without a
    // space, which is why a break between words leaves the space at the end of the earlier piece.
    // Accents and long dashes are stored as written, so the compiler must read the source in the
    // encoding it is saved in.
    static const Descricoes tabela {
        { u"500"_s, u"Recursos não Vinculados de Impostos"_s },
        { u"501"_s, u"Outros Recursos não Vinculados"_s },
        { u"502"_s, u"Recursos não vinculados da compensação de impostos"_s },
        { u"503"_s, u"Apoio financeiro da União em decorrência de estado de calamidade pública."_s },
        { u"540"_s, u"Transferências do FUNDEB - Impostos e Transferências de Impostos"_s },
        { u"541"_s, u"Transferências do FUNDEB - Complementação da União - VAAF"_s },
        { u"542"_s, u"Transferências do FUNDEB - Complementação da União - VAAT"_s },
        { u"543"_s, u"Transferências do FUNDEB - Complementação da União - VAAR"_s },
        { u"544"_s, u"Recursos de Precatórios do FUNDEF"_s },
        { u"545"_s, u"Recursos de Precatórios do FUNDEB (2007- 2020)"_s },
        { u"546"_s, u"Transferências do FUNDEB - Complementação da União - ETI"_s },
        { u"550"_s, u"Transferência do Salário-Educação"_s },
        { u"551"_s, u"Transferências de Recursos do FNDE referentes ao Programa Dinheiro Direto na Escola (PDDE)"_s },
        { u"552"_s,
            u"Transferências de Recursos do FNDE referentes ao Programa Nacional de Alimentação Escolar (PNAE)"_s },
        { u"553"_s,
            u"Transferências de Recursos do FNDE referentes ao Programa Nacional de Apoio ao Transporte Escolar "
            "(PNATE)"_s },
        { u"569"_s, u"Outras Transferências de Recursos do FNDE"_s },
        { u"570"_s,
            u"Transferências do Governo Federal referentes a Convênios e Outros Repasses vinculados à Educação"_s },
        { u"571"_s, u"Transferências do Estado referentes a Convênios e Outros Repasses vinculados à Educação"_s },
        { u"572"_s,
            u"Transferências de Outros Municípios referentes a Convênios e Outros Repasses vinculados à Educação"_s },
        { u"573"_s, u"Royalties do Petróleo e Gás Natural Vinculados à Educação"_s },
        { u"574"_s, u"Operações de Crédito Vinculadas à Educação"_s },
        { u"575"_s, u"Outras Transferências Vinculadas à Educação"_s },
        { u"576"_s, u"Transferências de Recursos dos Estados para Programas de Educação"_s },
        { u"599"_s, u"Outros Recursos Vinculados à Educação"_s },
        { u"600"_s,
            u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Manutenção "
            "das Ações e Serviços Públicos de Saúde"_s },
        { u"601"_s,
            u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de "
            "Estruturação da Rede de Serviços Públicos de Saúde"_s },
        { u"602"_s, u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal"_s },
        { u"603"_s, u"Transferências de Recursos do SUS provenientes do Governo Federal"_s },
        { u"604"_s,
            u"Transferências provenientes do Governo Federal destinadas ao vencimento dos agentes comunitários de "
            "saúde e dos agentes de combate às endemias"_s },
        { u"605"_s,
            u"Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para "
            "profissionais da enfermagem"_s },
        { u"621"_s, u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Estadual"_s },
        { u"622"_s, u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Municipal"_s },
        { u"631"_s,
            u"Transferências do Governo Federal referentes a Convênios e Outros Repasses vinculados à Saúde"_s },
        { u"632"_s, u"Transferências do Estado referentes a Convênios e Outros Repasses vinculados à Saúde"_s },
        { u"633"_s,
            u"Transferências de Outros Municípios referentes a Convênios e Outros Repasses vinculados à Saúde"_s },
        { u"634"_s, u"Operações de Crédito Vinculadas à Saúde"_s },
        { u"635"_s, u"Royalties do Petróleo e Gás Natural Vinculados à Saúde"_s },
        { u"636"_s, u"Outras Transferências Vinculadas à Saúde"_s },
        { u"659"_s, u"Outros Recursos Vinculados à Saúde"_s },
        { u"660"_s, u"Transferência de Recursos do Fundo Nacional de Assistência Social - FNAS"_s },
        { u"661"_s, u"Transferência de Recursos dos Fundos Estaduais de Assistência Social"_s },
        { u"662"_s, u"Transferências de Recursos dos Fundos Municipais de Assistência Social"_s },
        { u"665"_s, u"Transferências de Convênios e Outros Repasses vinculados à Assistência Social"_s },
        { u"669"_s, u"Outros Recursos Vinculados à Assistência Social"_s },
        { u"700"_s, u"Outras Transferências de Convênios ou Repasses da União"_s },
        { u"701"_s, u"Outras Transferências de Convênios ou Repasses dos Estados"_s },
        { u"702"_s, u"Outras Transferências de Convênios ou Repasses dos Municípios"_s },
        { u"703"_s, u"Outras Transferências de Convênios ou Repasses de Instituições Privadas"_s },
        { u"704"_s,
            u"Transferências da União Referentes a Compensações Financeiras pela Exploração de Recursos Naturais"_s },
        { u"705"_s,
            u"Transferências dos Estados Referentes a Compensações Financeiras pela Exploração de Recursos "
            "Naturais"_s },
        { u"706"_s, u"Transferência Especial da União"_s },
        { u"707"_s, u"Transferências da União - inciso I do art. 5º da Lei Complementar 173/2020"_s },
        { u"708"_s, u"Transferência da União Referente à Compensação Financeira de Recursos Hídricos"_s },
        { u"709"_s, u"Outras Transferências da União"_s },
        { u"710"_s, u"Transferência Especial dos Estados"_s },
        { u"711"_s, u"Demais Transferências Obrigatórias não Decorrentes de Repartições de Receitas"_s },
        { u"712"_s, u"Transferências Destinadas ao Setor Cultural"_s },
        { u"713"_s, u"Transferências Destinadas ao Setor Cultural - Demais Setores"_s },
        { u"714"_s, u"Outras Transferências Destinadas ao Setor Cultural"_s },
        { u"715"_s, u"Transferências Destinadas ao Setor Cultural - LC nº 195/2022 – Art. 5º - Audiovisual"_s },
        { u"716"_s,
            u"Transferências Destinadas ao Setor Cultural - LC nº 195/2022 – Art. 8º - Demais Setores da Cultura"_s },
        { u"717"_s, u"Transferências Destinadas ao Setor Cultural - Outras"_s },
        { u"718"_s, u"Transferências Destinadas ao Setor Cultural - Demais"_s },
        { u"719"_s, u"Outras Transferências Obrigatórias"_s },
        { u"720"_s,
            u"Transferências da União Referentes às participações na exploração de Petróleo e Gás Natural destinadas "
            "ao FEP - Lei 9.478/1997"_s },
        { u"721"_s, u"Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei  nº 13.885/2019"_s },
        { u"722"_s, u"Transferências do Fundo de Equalização Federativa (FEF) - LC nº 212/2025 - Propag"_s },
        { u"747"_s, u"Outras vinculações de transferências da União"_s },
        { u"748"_s, u"Outras vinculações de transferências dos Estados"_s },
        { u"749"_s, u"Outras Vinculações de Transferências"_s },
        { u"750"_s, u"Recursos da Contribuição de Intervenção no Domínio Econômico - CIDE"_s },
        { u"751"_s, u"Recursos da Contribuição para o Custeio do Serviço de Iluminação Pública - COSIP"_s },
        { u"752"_s, u"Recursos Vinculados ao Trânsito"_s },
        { u"753"_s, u"Recursos Provenientes de Taxas, Contribuições e Preços Públicos"_s },
        { u"754"_s, u"Recursos de Operações de Crédito"_s },
        { u"755"_s, u"Recursos de Alienação de Bens/Ativos"_s },
        { u"756"_s, u"Recursos Vinculados a Parcelamentos"_s },
        { u"757"_s, u"Recursos de Depósitos Judiciais - Lides das quais o Ente Faz Parte"_s },
        { u"758"_s, u"Recursos de Depósitos Judiciais - Lides das quais o Ente não Faz Parte"_s },
        { u"759"_s, u"Recursos Vinculados a Fundos"_s },
        { u"760"_s, u"Recursos de Emolumentos, Taxas e Custas"_s },
        { u"761"_s, u"Recursos Vinculados ao Fundo de Combate e Erradicação da Pobreza"_s },
        { u"762"_s, u"Recursos de Alienação de Ativos – Cessão de Direitos Creditórios"_s },
        { u"763"_s, u"Recursos próprios dos estados vinculados ao Propag – LC nº 212/2025"_s },
        { u"799"_s, u"Outras Vinculações Legais"_s },
        { u"800"_s, u"Recursos Vinculados ao RPPS - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"801"_s, u"Recursos Vinculados ao RPPS - Fundo em Repartição (Plano Financeiro)"_s },
        { u"802"_s, u"Recursos Vinculados ao RPPS - Taxa de Administração"_s },
        { u"803"_s, u"Recursos vinculados ao Sistema de Proteção Social dos Militares (SPSM)"_s },
        { u"804"_s, u"Demais Recursos Previdenciários"_s },
        { u"860"_s, u"Recursos Extraorçamentários"_s },
        { u"861"_s, u"Recursos Extraorçamentários Vinculados"_s },
        { u"862"_s, u"Depósitos de terceiros"_s },
        { u"863"_s, u"Recursos a distribuir - Comitê Gestor IBS"_s },
        { u"869"_s, u"Outros Recursos Extraorçamentários"_s },
        { u"880"_s, u"Recursos próprios dos Consórcios"_s },
        { u"898"_s, u"Recursos a Classificar"_s },
        { u"899"_s, u"Outros Recursos Vinculados"_s },
    };
    // Moving a code between periods needs a mapping by meaning, not by number. The
    // Salário-Educação is 120 up to 2021 and 550 here, while the Complementary Law 173/2020
    // transfer, which was 550 and 560 before, is 707 here. The FUNDEB rows 540 to 543 and 546 no
    // longer state a percentage in their text; the share applied to the pay of education staff is
    // named by detail code 1070 in detalhesDesde2022() instead. Hyphens and long dashes both
    // occur, so comparing texts needs the exact characters.
    return tabela;
}

// Four-digit detail codes that qualify a fund source, for the numbering used from 2022 on. The
// code for "does not apply" is "0000" here but "0" in marcasDetalhe(). Since keys are compared as
// text, a value padded to four digits finds its row only in this table and an unpadded zero finds
// it only in the other. Converting codes to numbers and back would lose the four zeros.
const Descricoes &detalhesDesde2022()
{
    // The pension rows form two parallel sets in which the first digit gives the fund type and the
    // other three the body. For example, 1122 is the Tribunal de Contas under the capitalization
    // fund and 2122 is the same body under the pay-as-you-go fund; 1151 and 2151 pair up in the
    // same way for the Defensoria Pública. A body added to one set normally needs its counterpart
    // in the other. The first digit alone is not enough to recognise a pension row: 1001 and 1070
    // concern education spending, and 2301 to 2309 are Propag rows.
    static const Descricoes tabela {
        { u"0000"_s, u"Não se aplica"_s },
        { u"1001"_s, u"Identificação das despesas com manutenção e desenvolvimento do ensino"_s },
        { u"1002"_s, u"Identificação das despesas com ações e serviços públicos de saúde"_s },
        { u"1010"_s,
            u"Identificação das despesas custeadas com os recursos decorrentes da postergação do pagamento da dívida com a União em razão de calamidade pública"_s },
        { u"1070"_s,
            u"Identificação do percentual aplicado no pagamento da remuneração dos profissionais da educação básica em efetivo exercício"_s },
        { u"1071"_s, u"Identificação do percentual matrículas em tempo integral (ETI) na educação básica"_s },
        { u"1072"_s,
            u"Identificação do percentual aplicado no pagamento da remuneração dos profissionais da educação básica em efetivo exercício e na criação de matrículas em tempo integral (ETI) na educação básica"_s },
        { u"1111"_s,
            u"Benefícios previdenciários - Poder Executivo – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1121"_s,
            u"Benefícios previdenciários - Poder Legislativo – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1122"_s,
            u"Benefícios previdenciários - Tribunal de Contas – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1123"_s,
            u"Benefícios previdenciários - Tribunal de Contas dos Municípios – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1124"_s,
            u"Benefícios previdenciários - Ministério Público de Contas – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1125"_s,
            u"Benefícios previdenciários - Ministério Público de Contas dos Municípios – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1131"_s,
            u"Benefícios previdenciários - Tribunal de Justiça – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1132"_s,
            u"Benefícios previdenciários - Tribunal de Justiça Militar – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1141"_s,
            u"Benefícios previdenciários - Ministério Público – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1151"_s,
            u"Benefícios previdenciários - Defensoria Pública - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"2111"_s, u"Benefícios previdenciários - Poder Executivo - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2121"_s, u"Benefícios previdenciários - Poder Legislativo - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2122"_s, u"Benefícios previdenciários - Tribunal de Contas - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2123"_s,
            u"Benefícios previdenciários - Tribunal de Contas dos Municípios - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2124"_s,
            u"Benefícios previdenciários - Ministério Público de Contas - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2125"_s,
            u"Benefícios previdenciários - Ministério Público de Contas dos Municípios - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2131"_s, u"Benefícios previdenciários - Tribunal de Justiça - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2132"_s,
            u"Benefícios previdenciários - Tribunal de Justiça Militar - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2141"_s, u"Benefícios previdenciários - Ministério Público - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2151"_s, u"Benefícios previdenciários - Defensoria Pública - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2211"_s, u"Benefícios previdenciários - Militares SPSM"_s },
        { u"2301"_s,
            u"Identificação das despesas com implementação e expansão de matrículas da educação profissional técnica de nível médio - Propag"_s },
        { u"2302"_s,
            u"Identificação dos investimentos em infraestrutura para universalização do ensino infantil - Propag"_s },
        { u"2303"_s,
            u"Identificação dos investimentos em infraestrutura para universalização da educação em tempo integral - Propag"_s },
        { u"2304"_s, u"Identificação dos investimentos em adaptação às mudanças climáticas - Propag"_s },
        { u"2305"_s, u"Identificação dos investimentos em universidades estaduais - Propag"_s },
        { u"2306"_s, u"Identificação dos investimentos em saneamento – Propag"_s },
        { u"2307"_s, u"Identificação dos investimentos em habitação - Propag"_s },
        { u"2308"_s, u"Identificação dos investimentos em transportes - Propag"_s },
        { u"2309"_s, u"Identificação dos investimentos em segurança pública - Propag"_s },
        { u"3101"_s, u"Identificação das transferências da União para enfrentamento à calamidade pública"_s },
        { u"3110"_s, u"Identificação das Transferências da União decorrentes de emendas parlamentares individuais"_s },
        { u"3111"_s,
            u"Identificação das Transferências da União decorrentes de emendas parlamentares individuais - calamidade pública"_s },
        { u"3120"_s, u"Identificação das Transferências da União decorrentes de emendas parlamentares de bancada"_s },
        { u"3121"_s,
            u"Identificação das Transferências da União decorrentes de emendas parlamentares de bancada - calamidade pública"_s },
        { u"3130"_s, u"Identificação das Transferências da União decorrentes de emendas parlamentares de comissão"_s },
        { u"3140"_s, u"Identificação das Transferências da União decorrentes de emendas parlamentares de relator"_s },
        { u"3201"_s, u"Identificação das transferências do Estado para enfrentamento à calamidade pública"_s },
        { u"3202"_s,
            u"Identificação das transferências de municípios e de demais instituições para enfrentamento à calamidade pública"_s },
        { u"3210"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares individuais"_s },
        { u"3211"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares individuais - calamidade pública"_s },
        { u"3220"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares de bancada"_s },
        { u"3221"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares de bancada - calamidade pública"_s },
        { u"5001"_s,
            u"Identificação das receitas de compensação de precatórios com dívida ativa - Art. 105 ADCT - CF, de 1988"_s },
    };
    // In the transfer rows, 31xx stands for money from the Union, while 32xx covers the states,
    // with 3202 for municipalities and other institutions. Within the amendment rows a final 1
    // marks the public calamity variant of the row before it: 3110 is an individual amendment from
    // the Union and 3111 the same for a calamity, and 3210 and 3211 repeat this for the states.
    // The rule stops there: 3130 and 3140 have no such variant, and 3101 and 3201 are calamity
    // rows in their own right.
    return tabela;
}

// One-digit codes saying which financial year the money comes from, as used up to 2021. The
// dividing line is whether the money is already committed, not only its age: prior-year money that
// is committed is reported as "1" together with the current year's, and only the free part of it
// is "2".
const Lista &usosAte2021()
{
    // The rows are written in ascending code order. There is no row for "9", which exists only in
    // usosDesde2022(), so that code has no description for data up to 2021.
    static const Lista linhas {
        { u"1"_s, u"Recursos do Exercício Corrente ou Recursos de Exercícios Anteriores Comprometidos"_s },
        { u"2"_s, u"Recursos de Exercícios Anteriores Não Comprometidos (Livres)"_s }
    };
    return linhas;
}

// The same digits as in usosAte2021() with a different meaning, so the year must be known before a
// code is translated. Committed money left over from a prior year shows the change: it is "1" in
// the older table but "2" here, because "1" now covers the current year alone and "2" takes all
// prior-year money. Reusing an old code unchanged would therefore report that money as belonging
// to the current year.
const Lista &usosDesde2022()
{
    // The codes jump from "2" to "9", so a row's position says nothing about its code: the third
    // row is "9", not "3". Code that needs a description has to compare the code stored in the row
    // and must not use the digit as an index.
    static const Lista linhas { { u"1"_s, u"Recursos do Exercício Corrente"_s },
        { u"2"_s, u"Recursos de Exercícios Anteriores"_s }, { u"9"_s, u"Recursos Condicionados"_s } };
    return linhas;
}

// Wording specific to 2022 for a few codes of gruposDesde2022(). Only seven codes are present, so
// this cannot serve as a complete table: 540, for instance, has no entry here and its text has to
// come from gruposDesde2022(). For 860 and 861 the difference is one of substance, since the
// general table speaks of extra-budgetary funds in broad terms while these texts tie them to
// precatórios and to judicial deposits.
const Descricoes &gruposTextos2022()
{
    // The lambda is called on the spot and its result initializes the static table, which lets the
    // texts be adjusted in a local object and still end up const. It runs once, on the first call
    // of the function. This matters because the loop below appends to the texts: repeated on a
    // shared table at each call, it would add the suffix again every time.
    static const Descricoes tabela = [] {
        // These are the base texts without the budget notice. Writing the notice into any of the
        // rows handled by the loop would make it appear twice in the result. The rows 500 and 501
        // stay exactly as written here, because the loop does not name them.
        Descricoes textos {
            { u"500"_s, u"Recursos não vinculados de Impostos"_s },
            { u"501"_s, u"Outros Recursos Não Vinculados"_s },
            { u"860"_s, u"Recursos extraorçamentários vinculados a precatórios"_s },
            { u"861"_s, u"Recursos extraorçamentários vinculados a depósitos judiciais"_s },
            { u"862"_s, u"Depósitos de terceiros"_s },
            { u"869"_s, u"Outros recursos extraorçamentários"_s },
            { u"898"_s, u"Recursos não classificados – a classificar"_s },
        };
        // Adds the notice that a source cannot be used for budget execution to the extra-budgetary
        // and unclassified codes. For 862, "Depósitos de terceiros" becomes "Depósitos de
        // terceiros (NÃO PASSÍVEL DE EXECUÇÃO ORÇAMENTÁRIA)". Each code named here must also have
        // a row above: indexing a map with an absent key creates an empty entry, which would leave
        // the notice alone as the description. A code named twice would receive the notice twice.
        // The codes are plain digits, so converting them from Latin-1 gives the same keys as the
        // literals above.
        for (const char *codigo : { "860", "861", "862", "869", "898" })
            textos[QString::fromLatin1(codigo)] += naoExecutavel();
        return textos;
    }();
    return tabela;
}

// The one place that holds the wording of the budget notice, so that all texts carrying it stay
// identical. gruposTextos2022() calls it while building its own static table. That nesting works
// because this text is also created on first use and depends on nothing else, so neither
// initialization can wait for the other.
const QString &naoExecutavel()
{
    // The text starts with a space so that it can be appended directly to a description. A caller
    // must not insert a space of its own, or two would appear; removing this one would join the
    // bracket to the last word, as in "terceiros(NÃO".
    static const QString texto = u" (NÃO PASSÍVEL DE EXECUÇÃO ORÇAMENTÁRIA)"_s;
    return texto;
}

// Default table of links between money and its purpose, with a numbering separate from the fund
// sources although both use three digits. The same number can exist in all of them: 540 is the
// administration of the RPPS here, FUNDEB transfers in gruposDesde2022() and oil and gas royalties
// in gruposAte2021(). A bare code is therefore ambiguous until it is known which field of the data
// it came from.
const Lista &vinculosPadrao()
{
    // The rows rise by code and no code repeats, an order worth keeping when one is inserted. The
    // hundreds give only a rough grouping: 2xx is education with FUNDEB, 3xx health, 4xx social
    // assistance and 5xx the RPPS, but 135, 150, 160 and 170 are RPPS rows inside the 1xx range.
    // Selecting pension rows by a leading 5 would miss those four. FUNDEB shares come in pairs,
    // with 230 and 240 for 70% and 30%, and 270 and 280 for the same shares of the previous year.
    static const Lista tabela {
        { u"100"_s, u"GERAL"_s },
        { u"110"_s, u"GERAL - Convênios/entidades/fundos"_s },
        { u"115"_s, u"Recursos Vinculados"_s },
        { u"116"_s, u"Recursos Desvinculados nos termos do art. 76-B do ADCT da CF/88."_s },
        { u"117"_s,
            u"Transferências da União decorrentes de Emendas Parlamentares Individuais - Saúde(Art. 166, § 9º, c/c Art. 166-A, inciso II, da CF/88)."_s },
        { u"118"_s,
            u"Transferências da União decorrentes de Emendas Parlamentares Individuais - Demais destinações (Art. 166, § 9º, c/c Art. 166-A, incisos I e II, da CF/88)"_s },
        { u"119"_s,
            u"Transferências da União decorrentes de Emendas Parlamentares de Bancada (Art. 166, § 12, CF/88)"_s },
        { u"120"_s, u"GERAL - Remunerações de aplicações financeiras"_s },
        { u"130"_s, u"ALIENAÇÃO DE BENS"_s },
        { u"131"_s, u"ALIENAÇÃO DE BENS - Remunerações de aplicações financeiras"_s },
        { u"135"_s, u"RPPS - Outros Aportes destinados"_s },
        { u"140"_s, u"Consórcios Públicos"_s },
        { u"150"_s, u"RPPS - Déficit Atuarial (plano com segregação de massa)"_s },
        { u"160"_s, u"RPPS - Déficit Financeiro (plano com segregação de massa)"_s },
        { u"170"_s, u"RPPS - Déficit Previdenciario (plano sem segregação de massa)"_s },
        { u"200"_s, u"EDUCAÇÃO - Despesas com MDE"_s },
        { u"210"_s, u"EDUCAÇÃO - Convênios/entidades/fundos"_s },
        { u"215"_s, u"EDUCAÇÃO - Amortização e Custeio de Operações de Crédito no Ensino Infantil"_s },
        { u"220"_s, u"EDUCAÇÃO - Amortização e Custeio de Operações de Crédito no Ensino Fundamental"_s },
        { u"230"_s, u"FUNDEB 70%"_s },
        { u"240"_s, u"FUNDEB 30%"_s },
        { u"250"_s, u"FUNDEB - Convênios/entidades/fundos"_s },
        { u"260"_s, u"FUNDEB - Remuneração de aplicações financeiras"_s },
        { u"270"_s, u"FUNDEB 70% - Ano anterior (§3º, art. 25 da Lei 14.133/2020)"_s },
        { u"280"_s, u"FUNDEB 30% - Ano anterior (§3º, art. 25 da Lei 14.133/2020)"_s },
        { u"300"_s, u"SAÚDE - Despesas com ASPS"_s },
        { u"310"_s, u"SAÚDE-Convênios/entidades/fundos"_s },
        { u"315"_s, u"SAÚDE - Amortização e Custeio de Operações de Crédito"_s },
        { u"320"_s, u"SAÚDE - Remuneração de aplicações financeiras"_s },
        { u"330"_s, u"SAÚDE - Ano Anterior"_s },
        { u"340"_s, u"SAÚDE - Residual"_s },
        { u"345"_s, u"SAÚDE - Residual - Amortização e Custeio de Operações de Crédito"_s },
        { u"400"_s, u"ASSISTÊNCIA SOCIAL"_s },
        { u"410"_s, u"ASSISTÊNCIA SOCIAL - Convênios/entidades/fundos"_s },
        { u"420"_s, u"ASSISTÊNCIA SOCIAL - Remuneração de aplicações financeiras"_s },
        { u"500"_s, u"REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL - RPPS"_s },
        { u"510"_s, u"RPPS - Contribuição patronal"_s },
        { u"520"_s, u"RPPS - Contribuição segurados"_s },
        { u"530"_s, u"RPPS - Compensação previdenciária"_s },
        { u"540"_s, u"RPPS - Administração"_s },
        { u"550"_s, u"RPPS - Plano Previdenciário"_s },
        { u"560"_s, u"RPPS - Plano Financeiro"_s },
    };
    return tabela;
}

// A second wording of the detail codes, kept apart from detalhesDesde2022() because neither the
// codes nor the texts fully agree. It writes "does not apply" as "0" and has none of the Propag
// rows 2301 to 2309; the remaining codes are the same in both. A correction to a shared code has
// to be made in each table, since neither is derived from the other.
const Descricoes &marcasDetalhe()
{
    // Most shared codes have identical texts in both tables, but 1071, 1072, 1122 and 2211 differ.
    // Some differences are small: 1072 ends in a full stop here and 1122 has a capital in
    // "Previdenciários". Others change the words: 2211 spells out the military protection system
    // where the other table uses SPSM. Replacing one table with the other would therefore change
    // descriptions as well as the set of codes, and a comparison of texts taken from different
    // tables can fail for the same code.
    static const Descricoes tabela {
        { u"0"_s, u"Não se Aplica"_s },
        { u"1001"_s, u"Identificação das despesas com manutenção e desenvolvimento do ensino"_s },
        { u"1002"_s, u"Identificação das despesas com ações e serviços públicos de saúde"_s },
        { u"1010"_s,
            u"Identificação das despesas custeadas com os recursos decorrentes da postergação do pagamento da dívida "
            "com a União em razão de calamidade pública"_s },
        { u"1070"_s,
            u"Identificação do percentual aplicado no pagamento da remuneração dos profissionais da educação básica "
            "em efetivo exercício"_s },
        { u"1071"_s,
            u"Identificação do percentual aplicado na criação de matrículas em tempo integral (ETI) na educação "
            "básica"_s },
        { u"1072"_s,
            u"Identificação do percentual aplicado no pagamento da remuneração dos profissionais da educação básica "
            "em efetivo exercício e na criação de matrículas em tempo integral (ETI) na educação básica."_s },
        { u"1111"_s,
            u"Benefícios previdenciários - Poder Executivo – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1121"_s,
            u"Benefícios previdenciários - Poder Legislativo – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1122"_s,
            u"Benefícios Previdenciários - Tribunal de Contas – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1123"_s,
            u"Benefícios previdenciários - Tribunal de Contas dos Municípios – Fundo em Capitalização (Plano "
            "Previdenciário)"_s },
        { u"1124"_s,
            u"Benefícios previdenciários - Ministério Público de Contas – Fundo em Capitalização (Plano "
            "Previdenciário)"_s },
        { u"1125"_s,
            u"Benefícios previdenciários - Ministério Público de Contas dos Municípios – Fundo em Capitalização "
            "(Plano Previdenciário)"_s },
        { u"1131"_s,
            u"Benefícios previdenciários - Tribunal de Justiça – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1132"_s,
            u"Benefícios previdenciários - Tribunal de Justiça Militar – Fundo em Capitalização (Plano "
            "Previdenciário)"_s },
        { u"1141"_s,
            u"Benefícios previdenciários - Ministério Público – Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"1151"_s,
            u"Benefícios previdenciários - Defensoria Pública - Fundo em Capitalização (Plano Previdenciário)"_s },
        { u"2111"_s, u"Benefícios previdenciários - Poder Executivo - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2121"_s, u"Benefícios previdenciários - Poder Legislativo - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2122"_s, u"Benefícios previdenciários - Tribunal de Contas - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2123"_s,
            u"Benefícios previdenciários - Tribunal de Contas dos Municípios - Fundo em Repartição (Plano "
            "Financeiro)"_s },
        { u"2124"_s,
            u"Benefícios previdenciários - Ministério Público de Contas - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2125"_s,
            u"Benefícios previdenciários - Ministério Público de Contas dos Municípios - Fundo em Repartição (Plano "
            "Financeiro)"_s },
        { u"2131"_s, u"Benefícios previdenciários - Tribunal de Justiça - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2132"_s,
            u"Benefícios previdenciários - Tribunal de Justiça Militar - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2141"_s, u"Benefícios previdenciários - Ministério Público - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2151"_s, u"Benefícios previdenciários - Defensoria Pública - Fundo em Repartição (Plano Financeiro)"_s },
        { u"2211"_s, u"Benefícios previdenciários - Sistema de Proteção Social dos Militares"_s },
        { u"3101"_s, u"Identificação das transferências da União para enfrentamento à calamidade pública"_s },
        { u"3110"_s, u"Identificação das Transferências da União decorrentes de emendas parlamentares individuais"_s },
        { u"3111"_s,
            u"Identificação das Transferências da União decorrentes de emendas parlamentares individuais - "
            "calamidade pública"_s },
        { u"3120"_s, u"Identificação das Transferências da União decorrentes de emendas parlamentares de bancada"_s },
        { u"3121"_s,
            u"Identificação das Transferências da União decorrentes de emendas parlamentares de bancada - calamidade "
            "pública"_s },
        { u"3130"_s, u"Identificação das Transferências da União decorrentes de emendas parlamentares de comissão"_s },
        { u"3140"_s, u"Identificação das Transferências da União decorrentes de emendas parlamentares de relator"_s },
        { u"3201"_s, u"Identificação das transferências do Estado para enfrentamento à calamidade pública"_s },
        { u"3202"_s,
            u"Identificação das transferências de municípios e de demais instituições para enfrentamento à "
            "calamidade pública"_s },
        { u"3210"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares individuais"_s },
        { u"3211"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares individuais - "
            "calamidade pública"_s },
        { u"3220"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares de bancada"_s },
        { u"3221"_s,
            u"Identificação das Transferências dos Estados decorrentes de emendas parlamentares de bancada - "
            "calamidade pública"_s },
        { u"5001"_s,
            u"Identificação das receitas de compensação de precatórios com dívida ativa - Art. 105 ADCT - CF, de "
            "1988"_s },
    };
    return tabela;
}

} // namespace validation::seeding
