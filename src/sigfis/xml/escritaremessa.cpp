// The writer frame shared by every court file.
#include "geradorxml.h"

#include "sigfis/frame/formatacampo.h"

#include "core/helpers/general.h"
#include "platform/db/query.h"
#include "platform/os/atomicfile.h"
#include "platform/os/errormessage.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <memory>
#include <utility>

namespace sigfis::xml {

namespace {

const QString xmlSchemaInstance = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString falhaGravacao = QStringLiteral("Não foi possível gravar o arquivo \"%1\". %2");

} // namespace

// The court file written as its document grows: each piece, rid of the document's first line, goes to the atomic
// file's temporary as it is made, and the file takes its name only when it is whole and on the disk.
class EscritaEmPartes
{
public:
    EscritaEmPartes(IQixXmlSaxBuilder &documento, const QString &arquivo)
        : m_documento(documento)
        , m_arquivo(arquivo)
    {
        m_documento.writeInPieces([this](const QByteArray &parte) { escreve(m_filtro.parte(parte)); });
    }
    ~EscritaEmPartes() { m_documento.writeInPieces({}); }
    EscritaEmPartes(const EscritaEmPartes &) = delete;
    EscritaEmPartes &operator=(const EscritaEmPartes &) = delete;

    // The rest of the document, then the file under its name. Returns the lines of the file after the document's
    // first (core::ContaLinhasArquivo): every line ends with CR LF.
    int grava()
    {
        termina();
        abre(m_arquivo).commit();
        return int(std::max<qsizetype>(m_filtro.quebras() - 1, 0));
    }

    // What was written, the rest of the document with it, under another name; nothing when nothing was written.
    // Returns whether the file was written.
    bool guardaComo(const QString &outroNome)
    {
        if (m_arquivoAtomico)
            m_arquivoAtomico->retarget(outroNome);
        else
            abre(outroNome).write(std::exchange(m_naoGravado, {}));
        termina();
        if (m_escritos == 0)
            return false;
        m_arquivoAtomico->commit();
        return true;
    }

private:
    // A file that cannot be opened leaves the bytes it was to take for the other name.
    void escreve(const QByteArray &bytes)
    {
        m_escritos += bytes.size();
        if (!m_arquivoAtomico) {
            m_naoGravado = bytes;
            abre(m_arquivo);
            m_naoGravado.clear();
        }
        m_arquivoAtomico->write(bytes);
    }

    platform::os::AtomicFile &abre(const QString &nome)
    {
        if (!m_arquivoAtomico)
            m_arquivoAtomico = std::make_unique<platform::os::AtomicFile>(nome, falhaGravacao);
        return *m_arquivoAtomico;
    }

    // The text still held and the end of the last line, each once.
    void termina()
    {
        m_documento.flush();
        if (!m_terminado) {
            m_terminado = true;
            escreve(m_filtro.fim());
        }
    }

    IQixXmlSaxBuilder &m_documento;
    QString m_arquivo;
    SemPrimeiraLinha m_filtro;
    std::unique_ptr<platform::os::AtomicFile> m_arquivoAtomico;
    QByteArray m_naoGravado;
    qsizetype m_escritos = 0;
    bool m_terminado = false;
};

void GeradorXml::EscreveRemessa(const ArquivoRemessa &arquivo, const std::function<QString()> &montaSql,
    const std::function<void()> &escreveRegistro)
{
    const QString nome = arquivo.raiz.toUpper() + QStringLiteral(".XML");
    if (!RegistraStatusArquivo(nome, QStringLiteral("0")))
        return;
    StatusXML = QStringLiteral("1");
    m_linhasDoArquivo.clear();
    FileName = _FiltroTela._EdCaminho + arquivo.raiz + QStringLiteral(".xml");

    int linhasGravadas = 0;
    XmlDocNovo = TQixXmlSaxBuilder::Create(FileName);
    EscritaEmPartes escrita(*XmlDocNovo, FileName);
    try {
        XmlDocNovo->declarationUTF8(FEncodingUTF8).indent();
        AbreQuery1(montaSql());
        if (m_qryAux->isEmpty()) {
            StatusXML = QStringLiteral("3");
        } else {
            XmlDocNovo->beginTag(arquivo.raiz);
            if (arquivo.comNil || (arquivo.comNilSe && arquivo.comNilSe()))
                XmlDocNovo->attribute(QStringLiteral("xmlns:xsi"), xmlSchemaInstance);
            XmlDocNovo->beginTag(arquivo.lista);
            IniciaProgresso();
            while (!m_qryAux->eof()) {
                XmlDocNovo->beginTag(arquivo.registro);
                escreveRegistro();
                XmlDocNovo->endTag(arquivo.registro);
                ProximoRegistro();
            }
            XmlDocNovo->endTag(arquivo.lista);
            XmlDocNovo->endTag(arquivo.raiz);
        }
        linhasGravadas = escrita.grava();
    } catch (const std::exception &error) {
        GuardaArquivoIncompleto(nome, platform::os::errorMessage(error), escrita);
        throw;
    }
    m_arquivosDaExecucao.insert(FileName);

    // The status counts the lines as written, without reading the file again.
    m_linhasGravadas = { FileName, linhasGravadas };
    RegistraStatusArquivo(nome, StatusXML);
    if (Parar)
        throw GeracaoInterrompida();
}

// A file that failed half-way never takes its delivery name, which keeps an earlier run's complete file: what was
// written goes beside it as "<file>.incompleto" (nothing when nothing was written), and the status grid and the
// error log tell what happened.
void GeradorXml::GuardaArquivoIncompleto(const QString &nome, const QString &erro, EscritaEmPartes &escrita)
{
    const QString incompleto = FileName + QStringLiteral(".incompleto");
    QFile::remove(incompleto);
    bool guardado = false;
    try {
        guardado = escrita.guardaComo(incompleto);
    } catch (const std::exception &) {
        // The folder cannot take the partial text either; the error that ended the writer is what counts.
        QFile::remove(incompleto);
    }

    // The grid shows the failure in the columns it draws (the icon and the size), not the "being filled" state.
    if (m_mtbGerando->locate(QStringLiteral("Nome"), { nome })) {
        m_mtbGerando->edit();
        m_mtbGerando->fieldByName(QStringLiteral("Icon")).setValue(StatusArquivoNaoGerado);
        m_mtbGerando->fieldByName(QStringLiteral("Data")).setValue(QDate::currentDate());
        const QString naoGerado = QStringLiteral("Não gerado: erro");
        m_mtbGerando->fieldByName(QStringLiteral("Tamanho")).setValue(naoGerado);
        m_mtbGerando->fieldByName(QStringLiteral("Status")).setValue(naoGerado);
        m_mtbGerando->post();
    }
    AdicionaErro(1, QStringLiteral("VAZIO"), QStringLiteral("Arquivo não gerado: ") + erro,
        guardado ? QStringLiteral("O conteúdo gravado até o erro foi guardado em ") + incompleto
                + QStringLiteral(". Corrija a causa do erro e gere o arquivo novamente.")
                 : QStringLiteral("Corrija a causa do erro e gere o arquivo novamente."));
}

QString GeradorXml::FormataCampo(const QString &Tipo, const QString &Valor, int Tamanho)
{
    if (!Leiaute2024())
        return sigfis::FormataCampo(Tipo, Valor, Tamanho);
    try {
        return sigfis::FormataCampo(Tipo, Valor, Tamanho, ValueRounding::throughFourPlaces);
    } catch (const ConversionError &) {
        const QString erro = Tipo == u"D" ? QStringLiteral("Data inválida \"%1\" no registro nº %2, enviada vazia. "
                                                           "Verifique! ")
                                          : QStringLiteral("Valor inválido \"%1\" no registro nº %2, enviado vazio. "
                                                           "Verifique! ");
        AdicionaErro(1, QStringLiteral("VAZIO"), erro.arg(Valor, QString::number(FContador)),
            QStringLiteral("Corrija o valor no cadastro de origem e gere o arquivo novamente."));
        StatusXML = QStringLiteral("2");
        return QString();
    }
}

void GeradorXml::Elemento(const QString &nome, const QString &texto)
{
    XmlDocNovo->beginTag(nome).value(texto).endTag(nome);
}

void GeradorXml::ElementoNil(const QString &nome)
{
    XmlDocNovo->beginTag(nome)
        .attribute(QStringLiteral("xsi:nil"), QStringLiteral("true"))
        .value(QString())
        .endTag(nome);
}

bool GeradorXml::TemViagemAoExterior()
{
    return m_qryAux->locate(QStringLiteral("INDICADORDESTINO"), { platform::data::Value(QStringLiteral("0")) });
}

void GeradorXml::ElementoOuNil(const QString &nome, const QString &texto)
{
    if (texto.trimmed().isEmpty())
        ElementoNil(nome);
    else
        Elemento(nome, texto);
}

void GeradorXml::ElementoData(const QString &nome, const QString &data)
{
    if (core::VerificaDataVazia(data))
        ElementoNil(nome);
    else
        Elemento(nome, FormataCampo(QStringLiteral("D"), data, 10));
}

QString GeradorXml::Valor(const QString &coluna)
{
    return FormataCampo(QStringLiteral("V"), Campo(coluna), 16);
}

void GeradorXml::Identificador()
{
    Elemento(QStringLiteral("Identificador"), QString::number(FContador));
}

} // namespace sigfis::xml
