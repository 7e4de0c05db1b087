#include "sigfis/frame/regrasgerador.h"

#include "platform/os/inifile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sigfis;
using namespace Qt::StringLiterals;
using platform::ui::MessageType;

namespace {

EscolhasGeracao completas()
{
    return { u"03 - Março"_s, u"ANA"_s, u"12345678901"_s, u"/tmp/saida/"_s, u"2"_s, u"000000001"_s, u"1002"_s, 3 };
}

TEST(RegrasGerador, RefusalsComeInTheirOrderWithTheirMessages)
{
    const struct
    {
        const char *caso;
        std::function<void(EscolhasGeracao &)> muda;
        EstadoPasta pasta;
        QString mensagem;
        MessageType tipo;
        QString controle;
    } casos[] = {
        { "no period, whatever else is missing", [](EscolhasGeracao &e) { e = {}; }, {},
            u"Escolha o Mês de Referência!"_s, MessageType::Information, u"cboMes"_s },
        { "no name", [](EscolhasGeracao &e) { e.nome.clear(); }, { true },
            u"O Campo Nome do Responsável não pode Ficar em Branco!"_s, MessageType::Information, u"edNome"_s },
        { "no tax number", [](EscolhasGeracao &e) { e.cpf.clear(); }, { true },
            u"O Campo CPF do Responsável não pode Ficar em Branco!"_s, MessageType::Information, u"edCPF"_s },
        { "blank folder", [](EscolhasGeracao &e) { e.caminho = u"   "_s; }, {},
            u"Informe o caminho onde os arquivos seräo gerados!"_s, MessageType::Warning, u"btnAbrir"_s },
        { "missing folder", [](EscolhasGeracao &) {}, {}, u"Local onde o Arquivo será gerado Inexistente!"_s,
            MessageType::Warning, u"btnAbrir"_s },
        { "folder that cannot be written", [](EscolhasGeracao &) {},
            { true, u"sistema de arquivos somente para leitura"_s },
            u"Não é possível gravar no Local onde o Arquivo será gerado: sistema de arquivos somente para leitura!"_s,
            MessageType::Warning, u"btnAbrir"_s },
        { "no entity", [](EscolhasGeracao &e) { e.empresa.clear(); }, { true }, u"Escolha uma Entidade Contábil!"_s,
            MessageType::Information, u"edEmpresa"_s },
        { "entity other than 1 without destination", [](EscolhasGeracao &e) { e.destino.clear(); }, { true },
            u"Escolha uma Unidade de Destino!"_s, MessageType::Information, u"edDestino"_s },
        { "no managing unit", [](EscolhasGeracao &e) { e.unidade.clear(); }, { true }, AvisoUnidadeGestora(),
            MessageType::Warning, u"edUnidade"_s },
        { "no file marked", [](EscolhasGeracao &e) { e.arquivosMarcados = 0; }, { true },
            u"Nenhum arquivo foi marcado para gerar!\nMarque os arquivos na aba \"Escolha os Arquivos\"."_s,
            MessageType::Information, u"CheckXML"_s },
    };
    for (const auto &caso : casos) {
        EscolhasGeracao escolhas = completas();
        caso.muda(escolhas);
        const auto recusa = VerificaEscolhas(escolhas, caso.pasta);
        ASSERT_TRUE(recusa) << caso.caso;
        EXPECT_EQ(recusa->mensagem, caso.mensagem) << caso.caso;
        EXPECT_EQ(recusa->tipo, caso.tipo) << caso.caso;
        EXPECT_EQ(recusa->controle, caso.controle) << caso.caso;
    }

    EXPECT_FALSE(VerificaEscolhas(completas(), { true }));
    EscolhasGeracao entidadeUm = completas();
    entidadeUm.empresa = u"1"_s;
    entidadeUm.destino.clear();
    EXPECT_FALSE(VerificaEscolhas(entidadeUm, { true })) << "entity 1 needs no destination unit";
}

TEST(RegrasGerador, FolderGetsItsSeparator)
{
    EXPECT_EQ(PastaComSeparador(u"/dados/saida"_s), u"/dados/saida/"_s);
    EXPECT_EQ(PastaComSeparador(u"/dados/saida/"_s), u"/dados/saida/"_s);
    EXPECT_EQ(PastaComSeparador(u"C:\\KAVO\\"_s), u"C:\\KAVO\\"_s);
}

// The XML and the TXT status lists show a file that cannot be found as "1 Kb", an empty one as its size.
TEST(RegrasGerador, SizeOfADeliveredFile)
{
    QTemporaryDir pasta;
    const QString vazio = pasta.filePath(u"vazio.xml"_s);
    QFile arquivo(vazio);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const auto bytes = [](qint64 tamanho) { return QString::number(tamanho); };
    EXPECT_EQ(TamanhoArquivoKb(pasta.filePath(u"ausente.xml"_s), bytes), u"1 Kb"_s);
    EXPECT_EQ(TamanhoArquivoKb(vazio, bytes), u"0 Kb"_s);
}

TEST(RegrasGerador, FileGroupsSortedTogether)
{
    EXPECT_EQ(ArquivosOrcamento().size(), 8);
    EXPECT_EQ(ArquivosContabil().size(), 37);
    const QStringList ambos = ListaArquivos(true, true);
    ASSERT_EQ(ambos.size(), 45);
    EXPECT_EQ(ambos.first(), u"RemessaAcaoOrcamentaria.XML"_s);
    EXPECT_EQ(ambos.at(1), u"RemessaAlteracaoOrcamentariaDespesa.XML"_s);
    EXPECT_EQ(ListaArquivos(true, false), ArquivosOrcamento());
    EXPECT_TRUE(ListaArquivos(false, false).isEmpty());
    EXPECT_TRUE(ArquivoBloqueado(u"RemessaX.XML (vetado)"_s));
    EXPECT_TRUE(ArquivoBloqueado(u"RemessaY.XML (Folha Pagto)"_s));
    EXPECT_FALSE(ArquivoBloqueado(u"RemessaDotacao.XML"_s));
}

TEST(RegrasGerador, SettingsRoundTripAndReadForms)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(u"KAVOQZPARAM.INI"_s);
    {
        platform::os::IniFile ini(arquivo);
        const ConfiguracaoGerador padrao = LeConfiguracaoGerador(ini);
        EXPECT_EQ(padrao.COMBOMES, -1);
        EXPECT_TRUE(padrao.RELACIONA);
        EXPECT_TRUE(padrao.CONTACONTMES);
        EXPECT_TRUE(padrao.CKCONTABIL);
        EXPECT_FALSE(padrao.CHEIO);
        EXPECT_FALSE(padrao.CKPARTIR01);
    }
    ConfiguracaoGerador escrita;
    escrita.NOME = u"ANA"_s;
    escrita.CPF = u"12345678901"_s;
    escrita.DATA = u"01/01/2025"_s;
    escrita.CAMINHO = u"/dados/saida/"_s;
    escrita.UNIDADE = u"1001"_s;
    escrita.COD_ENT = u"1"_s;
    escrita.NOME_ENT = u"PREFEITURA"_s;
    escrita.COMBOMES = 14;
    escrita.PERIODO = u"13"_s;
    escrita.CHEIO = true;
    escrita.RELACIONA = false;
    escrita.RGCONTR = 1;
    escrita.CKORCAMENTO = false;
    escrita.CKPARTIR01 = true;
    {
        platform::os::IniFile ini(arquivo);
        GravaConfiguracaoGerador(ini, escrita);
    }
    QFile texto(arquivo);
    ASSERT_TRUE(texto.open(QIODevice::ReadOnly));
    const QString conteudo = QString::fromLatin1(texto.readAll());
    // The keys in the order of the screen's table, the period's code last.
    EXPECT_EQ(conteudo.split(u"\r\n"_s),
        QStringList({ u"[PCEQZ]"_s, u"NOME=ANA"_s, u"CPF=12345678901"_s, u"DATA=01/01/2025"_s,
            u"CAMINHO=/dados/saida/"_s, u"UNIDADE=1001"_s, u"COD_ENT=1"_s, u"NOME_ENT=PREFEITURA"_s, u"COMBOMES=14"_s,
            u"COD_DESTINO="_s, u"NOME_DESTINO="_s, u"CHEIO=True"_s, u"CHLICITACAO=False"_s, u"CHCONTRATO=False"_s,
            u"RELACIONA=False"_s, u"CONTACONTMES=True"_s, u"RGCONTR=1"_s, u"RGLICIT=0"_s, u"CKCONTABIL=True"_s,
            u"CKORCAMENTO=False"_s, u"CKPARTIR01=-1"_s, u"PERIODO=13"_s, QString() }));

    platform::os::IniFile ini(arquivo);
    const ConfiguracaoGerador lida = LeConfiguracaoGerador(ini);
    EXPECT_EQ(lida.NOME, escrita.NOME);
    EXPECT_EQ(lida.DATA, escrita.DATA);
    EXPECT_EQ(lida.CAMINHO, escrita.CAMINHO);
    EXPECT_EQ(lida.NOME_ENT, escrita.NOME_ENT);
    EXPECT_EQ(lida.COMBOMES, 14);
    EXPECT_TRUE(lida.CHEIO);
    EXPECT_FALSE(lida.RELACIONA);
    EXPECT_EQ(lida.RGCONTR, 1);
    EXPECT_FALSE(lida.CKORCAMENTO);
    EXPECT_TRUE(lida.CKPARTIR01);

    // Garbage: out-of-range period, words that are no Boolean, numbers as Booleans.
    ini.writeString(u"PCEQZ"_s, u"COMBOMES"_s, u"15"_s);
    ini.writeString(u"PCEQZ"_s, u"CHEIO"_s, u"talvez"_s);
    ini.writeString(u"PCEQZ"_s, u"RELACIONA"_s, u"0"_s);
    ini.writeString(u"PCEQZ"_s, u"RGLICIT"_s, u"xyz"_s);
    const ConfiguracaoGerador estranha = LeConfiguracaoGerador(ini);
    EXPECT_EQ(estranha.COMBOMES, -1);
    EXPECT_EQ(IndicePeriodo(PeriodosGerador(), estranha), -1) << "the saved code does not override the index";
    EXPECT_FALSE(estranha.CHEIO);
    EXPECT_FALSE(estranha.RELACIONA);
    EXPECT_EQ(estranha.RGLICIT, 0);
}

TEST(RegrasGerador, ErrorLogFilters)
{
    EXPECT_EQ(FiltroLogErros(u"Erros"_s, u"TODOS"_s), u"(STATUS = 'E')"_s);
    EXPECT_EQ(FiltroLogErros(u"Advertências"_s, u"TODOS"_s), u"(STATUS = 'A')"_s);
    EXPECT_EQ(FiltroLogErros(u"Erros e Advertências"_s, u"TODOS"_s), QString());
    EXPECT_EQ(FiltroLogErros(QString(), u"REMESSAORGAO.XML"_s), u"(TIPO = 'REMESSAORGAO.XML')"_s);
    EXPECT_EQ(FiltroLogErros(u"Erros"_s, u"REMESSA'X"_s), u"(STATUS = 'E') and (TIPO = 'REMESSA''X')"_s);
}

} // namespace
