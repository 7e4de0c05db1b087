// The National Treasury's fund sources as its table in force from 2023 names them and states their function.
#include "seeding.h"

using namespace Qt::StringLiterals;

namespace validation::seeding {

namespace {

struct FonteStn
{
    const char16_t *codigo;
    const char16_t *nome;
    const char16_t *funcao;
};

// Source code, name and function text, in the table's order.
const FonteStn tabela2023[] = {
    { u"500", u"Recursos não Vinculados de Impostos",
        u"Recursos de impostos e transferências de impostos de livre aplicação. Em atendimento ao disposto no inciso X "
        u"do art. 4º da Lei Complementar nº 141, de 13 de janeiro de 2012, para identificação do percentual mínimo "
        u"aplicado em ASPS, essa fonte de recursos deverá ser associada ao marcador que identifica as despesas que "
        u"podem ser consideradas para esse limite. A mesma lógica será utilizada para a identificação do percentual "
        u"mínimo de aplicação em MDE." },
    { u"501", u"Outros Recursos não Vinculados",
        u"Outros recursos não vinculados que não se enquadram na especificação acima." },
    { u"502", u"Recursos não vinculados da compensação de impostos.",
        u"Controle dos recursos não vinculados provenientes da compensação de impostos para atendimento ao disposto no "
        u"artigo 9º da LC 141/2012." },
    { u"540", u"Transferências do FUNDEB - Impostos e Transferências de Impostos",
        u"Controle dos recursos recebidos do FUNDEB referente à repartição dentro de cada Estado, com base nos incisos "
        u"I, II e III do art. 212-A da Constituição Federal. Na fase da despesa, quando for o caso, será necessário "
        u"associar esta fonte ao marcador do percentual de aplicação no pagamento da remuneração dos profissionais da "
        u"educação básica em efetivo exercício para identificar o cumprimento do percentual mínimo de 70% estabelecido "
        u"no inciso XI do art. 212-A da CF." },
    { u"541", u"Transferências do FUNDEB - Complementação da União - VAAF",
        u"Controle dos recursos de complementação da União ao FUNDEB - VAAF, com base na alínea a do inciso V do art. "
        u"212-A da Constituição Federal. Na fase da despesa, quando for o caso, será necessário associar esta fonte ao "
        u"marcador do percentual de aplicação no pagamento da remuneração dos profissionais da educação básica em "
        u"efetivo exercício para identificar o cumprimento do percentual mínimo de 70% estabelecido no inciso XI do "
        u"art. 212-A da CF." },
    { u"542", u"Transferências do FUNDEB - Complementação da União - VAAT",
        u"Controle dos recursos de complementação da União ao FUNDEB - VAAT, com base na alínea b do inciso V do art. "
        u"212-A da Constituição Federal. Na fase da despesa, quando for o caso, será necessário associar esta fonte ao "
        u"marcador do percentual de aplicação no pagamento da remuneração dos profissionais da educação básica em "
        u"efetivo exercício para identificar o cumprimento do percentual mínimo de 70% estabelecido no inciso XI do "
        u"art. 212-A da CF." },
    { u"543", u"Transferências do FUNDEB - Complementação da União - VAAR",
        u"Controle dos recursos de complementação da União ao FUNDEB - VAAR, com base na alínea c, inciso V do art. "
        u"212-A da Constituição Federal." },
    { u"544", u"Recursos de Precatórios do FUNDEF",
        u"Controle dos recursos decorrentes do recebimento de precatórios derivados de ações judiciais associadas à "
        u"complementação devida pela União ao Fundo de Manutenção e Desenvolvimento do Ensino Fundamental e de "
        u"Valorização do Magistério dos demais entes federados (Precatórios Fundef)." },
    { u"550", u"Transferência do Salário-Educação",
        u"Controle dos recursos originários de transferências recebidas do Fundo Nacional do Desenvolvimento da "
        u"Educação – FNDE, relativos aos repasses referentes ao salário-educação." },
    { u"551", u"Transferências de Recursos do FNDE referentes ao Programa Dinheiro Direto na Escola (PDDE)",
        u"Controle dos recursos originários de transferências do Fundo Nacional do Desenvolvimento da Educação – FNDE, "
        u"destinados ao Programa Dinheiro Direto na Escola (PDDE)." },
    { u"552", u"Transferências de Recursos do FNDE referentes ao Programa Nacional de Alimentação Escolar (PNAE)",
        u"Controle dos recursos originários de transferências do Fundo Nacional do Desenvolvimento da Educação – FNDE, "
        u"destinados ao Programa Nacional de Alimentação Escolar (PNAE)." },
    { u"553",
        u"Transferências de Recursos do FNDE Referentes ao Programa Nacional de Apoio ao Transporte Escolar (PNATE)",
        u"Controle dos recursos originários de transferências do Fundo Nacional do Desenvolvimento da Educação – FNDE, "
        u"destinados ao Programa Nacional de Apoio ao Transporte Escolar (PNATE)." },
    { u"569", u"Outras Transferências de Recursos do FNDE",
        u"Controle dos demais recursos originários de transferências do Fundo Nacional do Desenvolvimento da Educação "
        u"– FNDE." },
    { u"570",
        u"Transferências do Governo Federal referentes a Convênios e Instrumentos Congêneres vinculados à Educação",
        u"Controle dos recursos originários de transferências em decorrência da celebração de convênios e instrumentos "
        u"congêneres com a União, cuja destinação encontra-se vinculada a programas da educação." },
    { u"571", u"Transferências do Estado referentes a Convênios e Instrumentos Congêneres vinculados à Educação",
        u"Controle dos recursos originários de transferências em decorrência da celebração de convênios e instrumentos "
        u"congêneres com os Estados, cuja destinação encontra-se vinculada a programas da educação." },
    { u"572", u"Transferências de Municípios referentes a Convênios e Instrumentos Congêneres vinculados à Educação",
        u"Controle dos recursos originários de transferências em decorrência da celebração de convênios e instrumentos "
        u"congêneres com outros municípios, cuja destinação encontra-se vinculada a programas da educação." },
    { u"573", u"Royalties do Petróleo e Gás Natural Vinculados à Educação",
        u"Controle dos recursos vinculados à Educação, originários de transferências recebidas pelos entes, relativos "
        u"a Royalties e Participação Especial – Art. 2º da Lei nº 12.858/2013." },
    { u"574", u"Operações de Crédito Vinculadas à Educação",
        u"Controle dos recursos originários de operações de crédito, cuja destinação encontra-se vinculada a programas "
        u"da educação." },
    { u"575", u"Outras Transferências de Convênios e Instrumentos Congêneres vinculados à Educação",
        u"Controle dos recursos originários de transferências de entidades privadas, estrangeiras ou "
        u"multigovernamentais em virtude de assinatura de convênios e instrumentos congêneres, cuja destinação "
        u"encontra-se vinculada a programas de educação." },
    { u"576", u"Transferências de Recursos dos Estados para programas de educação",
        u"Controle dos recursos transferidos pelos Estados para programas de educação, que não decorram de celebração "
        u"de convênios, contratos de repasse e termos de parceria." },
    { u"599", u"Outros Recursos Vinculados à Educação",
        u"Controle dos demais recursos vinculados à Educação, não enquadrados nas especificações anteriores." },
    { u"600",
        u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Manutenção das "
        u"Ações e Serviços Públicos de Saúde",
        u"Controle dos recursos originários de transferências do Fundo Nacional de Saúde, referentes ao Sistema Único "
        u"de Saúde (SUS) e relacionados ao Bloco de Manutenção das Ações e Serviços Públicos de Saúde." },
    { u"601",
        u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Estruturação da "
        u"Rede de Serviços Públicos de Saúde",
        u"Controle dos recursos originários de transferências do Fundo Nacional de Saúde, referentes ao Sistema Único "
        u"de Saúde (SUS) e relacionados ao Bloco de Estruturação na Rede de Serviços Públicos de Saúde." },
    { u"602",
        u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Manutenção das "
        u"Ações e Serviços Públicos de Saúde – Recursos destinados ao enfrentamento da COVID-19 no bojo da ação 21C0.",
        u"Controle dos recursos originários de transferências do Fundo Nacional de Saúde, referentes ao Sistema Único "
        u"de Saúde (SUS), relacionados ao Bloco de Manutenção das Ações e Serviços Públicos de Saúde, e destinados ao "
        u"enfrentamento da COVID-19 no bojo da ação 21C0 do orçamento da União." },
    { u"603",
        u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Estruturação da "
        u"Rede de Serviços Públicos de Saúde – Recursos destinados ao enfrentamento da COVID-19 no bojo da ação 21C0.",
        u"Controle dos recursos originários de transferências do Fundo Nacional de Saúde, referentes ao Sistema Único "
        u"de Saúde (SUS), relacionados ao Bloco de Estruturação na Rede de Serviços Públicos de Saúde e destinados ao "
        u"enfrentamento da COVID-19 no bojo da ação 21C0 do orçamento da União." },
    { u"604",
        u"Transferências provenientes do Governo Federal destinadas ao vencimento dos agentes comunitários de saúde e "
        u"dos agentes de combate às endemias",
        u"Controle dos recursos originários do Governo Federal, referentes ao Sistema Único de Saúde (SUS), "
        u"relacionados ao vencimento dos agentes comunitários de saúde e dos agentes de combate às endemias, nos "
        u"termos do art. 198, §7ª da Constituição Federal." },
    { u"621", u"Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Estadual",
        u"Controle dos recursos originários de transferências do Fundo Estadual de Saúde, referentes ao Sistema Único "
        u"de Saúde (SUS)." },
    { u"622", u"Transferências Fundo a Fundo de Recursos do SUS provenientes dos Governos Municipais",
        u"Controle dos recursos originários de transferências dos Fundos de Saúde de outros municípios, referentes ao "
        u"Sistema Único de Saúde (SUS)." },
    { u"631", u"Transferências do Governo Federal referentes a Convênios e Instrumentos Congêneres vinculados à Saúde",
        u"Controle dos recursos originários de transferências em decorrência da celebração de convênios e instrumentos "
        u"congêneres com a União, cuja destinação encontra-se vinculada a programas da saúde." },
    { u"632", u"Transferências do Estado referentes a Convênios e Instrumentos Congêneres vinculados à Saúde",
        u"Controle dos recursos originários de transferências em decorrência da celebração de convênios e instrumentos "
        u"congêneres com os Estados, cuja destinação encontra-se vinculada a programas da saúde." },
    { u"633", u"Transferências de Municípios referentes a Convênios Instrumentos Congêneres vinculados à Saúde",
        u"Controle dos recursos originários de transferências em decorrência da celebração de convênios e instrumentos "
        u"congêneres com outros Municípios, cuja destinação encontra-se vinculada a programas da saúde." },
    { u"634", u"Operações de Crédito vinculadas à Saúde",
        u"Controle dos recursos originários de operações de crédito, cuja destinação encontra-se vinculada a programas "
        u"da saúde." },
    { u"635", u"Royalties do Petróleo e Gás Natural vinculados à Saúde",
        u"Controle dos recursos vinculados à Saúde, originários de transferências recebidas pelos entes, relativos a "
        u"Royalties e Participação Especial – Art. 2º da Lei nº 12.858/2013." },
    { u"636", u"Outras Transferências de Convênios e Instrumentos Congêneres vinculados à Saúde",
        u"Controle dos recursos originários de transferências de entidades privadas, estrangeiras ou "
        u"multigovernamentais em virtude de assinatura de convênios e instrumentos congêneres, cuja destinação "
        u"encontra-se vinculada a programas de saúde." },
    { u"659", u"Outros Recursos Vinculados à Saúde",
        u"Controle dos demais recursos vinculados à Saúde, não enquadrados nas especificações anteriores." },
    { u"660", u"Transferência de Recursos do Fundo Nacional de Assistência Social - FNAS",
        u"Controle os recursos originários de transferências do Fundo Nacional de Assistência Social - Lei Federal nº "
        u"8.742, 07/12/1993." },
    { u"661", u"Transferência de Recursos dos Fundos Estaduais de Assistência Social",
        u"Controle dos recursos originários de transferências dos fundos estaduais de assistência social." },
    { u"662", u"Transferências de Recursos dos Fundos Municipais de Assistência Social",
        u"Controle os recursos originários de transferência dos fundos municipais de assistência social." },
    { u"665", u"Transferências de Convênios e Instrumentos Congêneres vinculados à Assistência Social",
        u"Controle dos recursos originários de transferências em decorrência da celebração de convênios e instrumentos "
        u"congêneres cuja destinação encontra-se vinculada a programas da assistência social." },
    { u"669", u"Outros Recursos Vinculados à Assistência Social",
        u"Controle dos demais recursos vinculados à Assistência Social, não enquadrados nas especificações "
        u"anteriores." },
    { u"700", u"Outras Transferências de Convênios ou Instrumentos Congêneres da União",
        u"Controle dos recursos originários de transferências federais em decorrência da celebração de convênios e "
        u"instrumentos congêneres cuja destinação encontra-se vinculada aos seus objetos. Não serão controlados por "
        u"esta fonte os recursos de convênios vinculados a programas da educação, da saúde e da assistência social." },
    { u"701", u"Outras Transferências de Convênios ou Instrumentos Congêneres dos Estados",
        u"Controle dos recursos originários de transferências estaduais em decorrência da celebração de convênios e "
        u"instrumentos congêneres, cuja destinação encontra-se vinculada aos seus objetos. Não serão controlados por "
        u"esta fonte os recursos de convênios ou contratos de repasse vinculados a programas da educação, da saúde e "
        u"da assistência social." },
    { u"702", u"Outras Transferências de Convênios ou Instrumentos Congêneres dos Municípios",
        u"Controle dos recursos originários de transferências de municípios em decorrência da celebração de convênios "
        u"e instrumentos congêneres, cuja destinação encontra-se vinculada aos seus objetos. Não serão controlados por "
        u"esta fonte os recursos de convênios ou contratos de repasse vinculados a programas da educação, da saúde e "
        u"da assistência social." },
    { u"703", u"Outras Transferências de Convênios ou Instrumentos Congêneres de outras Entidades",
        u"Controle dos recursos originários de transferências de entidades privadas, estrangeiras ou "
        u"multigovernamentais em virtude de assinatura de convênios e instrumentos congêneres, cuja destinação "
        u"encontra-se vinculada aos seus objetos. Não serão controlados por esta fonte os recursos de convênios ou "
        u"contratos de repasse vinculados a programas da educação, da saúde e da assistência social." },
    { u"704", u"Transferências da União Referentes a Compensações Financeiras pela Exploração de Recursos Naturais",
        u"Controle dos recursos transferidos pela União, originários da arrecadação de royalties do petróleo, do gás "
        u"natural, da cota-parte do bônus de assinatura de contrato de partilha de produção, exceto os recursos "
        u"provenientes da Lei nº 12.858/2013, destinados às áreas da saúde ou da educação." },
    { u"705", u"Transferências dos Estados Referentes a Compensações Financeiras pela Exploração de Recursos Naturais",
        u"Controle dos recursos transferidos pelos Estados, originários da arrecadação de royalties do petróleo, do "
        u"gás natural, da cota-parte do bônus de assinatura de contrato de partilha de produção." },
    { u"706", u"Transferência Especial da União",
        u"Controle dos recursos transferidos pela União provenientes de emendas individuais impositivas ao orçamento "
        u"da União, por meio de transferências especiais, nos termos do art. 166-A da Constituição Federal." },
    { u"707", u"Transferências da União – inciso I do art. 5º da Lei Complementar 173/2020",
        u"Controle dos recursos provenientes de transferência da União com base no disposto no inciso I do art. 5º da "
        u"Lei Complementar 173, de 27 de maio de 2020." },
    { u"708", u"Transferência da União Referente à Compensação Financeira de Recursos Minerais",
        u"Controle dos recursos transferidos pela União, referentes à compensação financeira pela exploração de "
        u"recursos minerais em atendimento às destinações e vedações previstas na legislação." },
    { u"709", u"Transferência da União referente à Compensação Financeira de Recursos Hídricos",
        u"Controle dos recursos transferidos pela União, referentes à compensação financeira de recursos hídricos em "
        u"atendimento às destinações e vedações previstas na legislação." },
    { u"710", u"Transferência Especial dos Estados",
        u"Controle dos recursos transferidos pelos Estados provenientes de emendas individuais impositivas ao "
        u"orçamento desses entes, por meio de transferências especiais, nos termos das constituições estaduais que "
        u"reproduziram o disposto no art. 166-A da Constituição Federal." },
    { u"711", u"Demais Transferências Obrigatórias não Decorrentes de Repartições de Receitas.",
        u"Controla os recursos originários de transferências obrigatórias da União que não decorram de repartição de "
        u"receitas, como as transferências a título de auxílio ou apoio financeiro, e para os quais não tenha sido "
        u"criada fonte ou destinação de receitas específica." },
    { u"712", u"Transferências Fundo a Fundo de Recursos do Fundo Penitenciário - FUNPEN",
        u"Controla as transferências obrigatórias de recursos do Fundo Penitenciário Nacional - FUNPEN." },
    { u"713", u"Transferências Fundo a Fundo de Recursos do Fundo de Segurança Pública - FSP",
        u"Controla as transferências obrigatórias de recursos do Fundo de Segurança Pública - FSP" },
    { u"714", u"Transferências Fundo a Fundo de Recursos do Fundo de Amparo ao Trabalhador - FAT",
        u"Controla as transferências obrigatórias de recursos do Fundo de Amparo ao Trabalhador - FAT" },
    { u"715", u"Transferências Destinadas ao Setor Cultural - LC nº 195/2022 – Art. 5º - Audiovisual",
        u"Controla a parcela dos recursos provenientes das transferências efetuadas pela União destinadas ao setor "
        u"cultural, especificamente ao setor audiovisual, como ação emergencial adotada em decorrência dos efeitos "
        u"econômicos e sociais da pandemia da covid-19, em cumprimento ao Art. 5º da Lei Complementar nº 195, de 8 de "
        u"julho de 2022." },
    { u"716", u"Transferências Destinadas ao Setor cultural - LC nº 195/2022 – Art. 8º - Demais Setores da Cultura",
        u"Controla a parcela dos recursos provenientes das transferências efetuadas pela União destinadas ao setor "
        u"cultural, como ação emergencial adotada em decorrência dos efeitos econômicos e sociais da pandemia da "
        u"covid-19, em cumprimento ao Art. 8º da Lei Complementar nº 195, de 8 de julho de 2022" },
    { u"717", u"Assistência Financeira Transporte Coletivo – Art. 5º, Inciso IV, EC nº 123/2022",
        u"Controla os recursos provenientes das transferências da União a título de assistência financeira a serem "
        u"utilizados no custeio da garantia prevista no §2º do art. 230 da CF, de gratuidade dos transportes coletivos "
        u"urbanos aos maiores de 65 anos, conforme prevê o inciso IV, art. 5º, da Emenda Constitucional nº 123/2022." },
    { u"718", u"Auxílio Financeiro – Outorga Crédito Tributário ICMS – Art. 5º, Inciso V, EC nº 123/2022",
        u"Controla os recursos provenientes das transferências da União a título de auxílio financeiro para os Estados "
        u"e o Distrito Federal que outorgarem créditos tributários do Imposto sobre Operações relativas à Circulação "
        u"de Mercadorias e sobre Prestações de Serviços de Transporte Interestadual e Intermunicipal e de Comunicação "
        u"(ICMS) aos produtores ou distribuidores de etanol hidratado em seu território, em montante equivalente ao "
        u"valor recebido, conforme prevê o Inciso V, art. 5º, da Emenda Constitucional nº 123/2022." },
    { u"719", u"Transferências da Política Nacional Aldir Blanc de Fomento à Cultura - Lei nº 14.399/2022",
        u"Controla os recursos provenientes de transferências efetuadas pela União em decorrência da Política Nacional "
        u"Aldir Blanc de Fomento à Cultura previstas no art. 6º da Lei nº 14.399, de 8 de julho de 2022." },
    { u"749", u"Outras vinculações de transferências",
        u"Controle dos recursos de outras transferências vinculadas, não enquadrados nas especificações anteriores." },
    { u"750", u"Recursos da Contribuição de Intervenção no Domínio Econômico - CIDE",
        u"Controle dos recursos recebidos pelos Estados, Distrito Federal e Municípios, decorrentes da distribuição da "
        u"arrecadação da União com a CIDE - Combustíveis, com base no disposto na Lei nº 10.336/2001." },
    { u"751", u"Recursos da Contribuição para o Custeio do Serviço de Iluminação Pública - COSIP",
        u"Controle dos recursos da COSIP, nos termos do artigo 149-A da Constituição Federal da República." },
    { u"752", u"Recursos Vinculados ao Trânsito",
        u"Controle dos recursos com a cobrança das multas de trânsito nos termos do art. 320 da Lei nº 9.503/1997 - "
        u"Código de Trânsito Brasileiro." },
    { u"753", u"Recursos Provenientes de Taxas, Contribuições e Preços Públicos",
        u"Controle dos recursos de taxas, contribuições e preços públicos vinculados conforme legislações "
        u"específicas." },
    { u"754", u"Recursos de Operações de Crédito",
        u"Controle dos recursos originários de operações de crédito, exceto as operações cuja aplicação esteja "
        u"destinada a programas de educação e saúde." },
    { u"755", u"Recursos de Alienação de Bens/Ativos - Administração Direta",
        u"Controle dos recursos decorrentes da alienação de bens da Administração Direta, nos termos do art. 44 da Lei "
        u"Complementar nº 101/2000." },
    { u"756", u"Recursos de Alienação de Bens/Ativos - Administração Indireta",
        u"Controle dos recursos decorrentes da alienação de bens da Administração Indireta, nos termos do art. 44 da "
        u"Lei Complementar nº 101/2000." },
    { u"757", u"Recursos de Depósitos Judiciais – Lides das quais o Ente faz parte",
        u"Controle dos recursos de depósitos judiciais apropriados pelo ente de lides das quais o ente faz parte, com "
        u"base na Lei Complementar nº 151/2015, no art. 101 do ADCT da Constituição Federal." },
    { u"758", u"Recursos de Depósitos Judiciais – Lides das quais o Ente não faz parte",
        u"Controle dos recursos de depósitos judiciais apropriados pelo ente de lides das quais o ente não faz parte, "
        u"com base no art. 101 do ADCT da Constituição Federal." },
    { u"759", u"Recursos Vinculados a Fundos",
        u"Controle dos recursos vinculados a fundos, com exceção dos fundos relacionados à saúde, à educação, à "
        u"assistência social e aos regimes de previdência." },
    { u"760", u"Recursos de Emolumentos, Taxas e Custas",
        u"Controle dos recursos de emolumentos, taxas e outros recursos arrecadados, judiciais ou extrajudiciais, "
        u"observado o disposto em legislações específicas." },
    { u"761", u"Recursos Vinculados ao Fundo de Combate e Erradicação da Pobreza",
        u"Controle dos recursos vinculados ao Fundo de Combate e Erradicação da Pobreza, na forma prevista nos art. 82 "
        u"do ADCT e da Lei Complementar nº 111, de 6 de julho de 2001." },
    { u"799", u"Outras Vinculações Legais",
        u"Controle de outros recursos vinculados por lei, não enquadrados nas especificações anteriores." },
    { u"800", u"Recursos Vinculados ao RPPS - Fundo em Capitalização (Plano Previdenciário)",
        u"Controle dos recursos vinculados ao fundo em capitalização do RPPS. Esse plano existe tanto nos entes que "
        u"segregaram quanto nos que não segregaram a massa dos segurados, observando-se o disposto na Portaria MF nº "
        u"464/2018. Na fase das despesas, será necessário associar esta fonte ao marcador que identifica a qual Poder "
        u"ou Órgão se refere a despesa quando ela é executada no PO RPPS." },
    { u"801", u"Recursos Vinculados ao RPPS - Fundo em Repartição (Plano Financeiro)",
        u"Controle dos recursos vinculados ao fundo em repartição do RPPS. Esse plano deve existir somente nos entes "
        u"que segregaram a massa dos segurados, observando-se o disposto na Portaria MF nº 464/2018. Na fase da "
        u"despesa, será necessário associar esta fonte ao marcador que identifica a qual Poder ou Órgão se refere a "
        u"despesa quando ela é executada no PO RPPS." },
    { u"802", u"Recursos Vinculados ao RPPS - Taxa de Administração",
        u"Controle dos recursos destinados ao custeio das despesas necessárias à organização e ao funcionamento da "
        u"unidade gestora do RPPS, observando-se o disposto na Portaria MPS nº 402/2008 e na Portaria MF nº 464/2018, "
        u"ambas alteradas pela Portaria ME nº 19.451/2020." },
    { u"803", u"Recursos Vinculados ao Sistema de Proteção Social dos Militares (SPSM)",
        u"Controle dos recursos vinculados ao Sistema de Proteção Social dos Militares (SPSM), com base na Lei nº "
        u"6.880/1980 (Estatuto dos Militares), alterada pela Lei nº 13.954/2019." },
    { u"860", u"Recursos Extraorçamentários Vinculados a Precatórios",
        u"Controle dos recursos financeiros junto aos tribunais de justiça vinculados ao pagamento de precatórios." },
    { u"861", u"Recursos Extraorçamentários Vinculados a Depósitos Judiciais",
        u"Controle dos recursos financeiros junto aos tribunais de justiça vinculados aos depósitos judiciais." },
    { u"862", u"Recursos de Depósitos de Terceiros",
        u"Controle dos recursos financeiros decorrentes de depósitos de terceiros." },
    { u"869", u"Outros Recursos Extraorçamentários",
        u"Controle dos demais recursos financeiros extraorçamentários, como, por exemplo, retenções e consignações." },
    { u"880", u"Recursos Próprios dos Consórcios",
        u"Controle dos recursos próprios dos Consórcios Públicos (utilizada pelos consórcios públicos)" },
    { u"898", u"Recursos a Classificar", u"Classificação temporária enquanto não se identifica a correta vinculação." },
    { u"899", u"Outros Recursos Vinculados",
        u"Controle dos recursos cuja aplicação seja vinculada e não tenha sido enquadrado em outras especificações." },
};

Descricoes coluna(const char16_t *FonteStn::*campo)
{
    Descricoes textos;
    for (const FonteStn &fonte : tabela2023)
        textos.insert(QString::fromUtf16(fonte.codigo), QString::fromUtf16(fonte.*campo));
    return textos;
}

} // namespace

const Descricoes &nomesFontesStn2023()
{
    static const Descricoes nomes = coluna(&FonteStn::nome);
    return nomes;
}

const Descricoes &funcoesFontesStn2023()
{
    static const Descricoes funcoes = coluna(&FonteStn::funcao);
    return funcoes;
}

const Descricoes &nomesNacionais2022()
{
    static const Descricoes nomes = [] {
        Descricoes tabela = gruposDesde2022();
        tabela.insert(nomesFontesStn2022());
        return tabela;
    }();
    return nomes;
}

const Descricoes &nomesNacionais2023()
{
    static const Descricoes nomes = [] {
        Descricoes tabela = gruposDesde2022();
        tabela.insert(nomesFontesStn2023());
        return tabela;
    }();
    return nomes;
}

} // namespace validation::seeding
