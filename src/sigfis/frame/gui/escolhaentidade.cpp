/*
 * Fills a screen's entity and destination controls from a typed code or from a search. The exit
 * handlers look the typed code up through one shared query and, when nothing is found, fall
 * through to the matching button handler, which uses the installed hook or else the standard
 * search dialog. Entities from either route are copied to the controls by preencheEntidade. A
 * separate check compares the entity's diary lock date with the year being generated.
 */
#include "sigfis/frame/gui/escolhaentidade.h"

#include "sigfis/frame/consultasentidade.h"
#include "sigfis/frame/regrasgerador.h"

#include "controls/dateedit.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/gui/lookups/localiza.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "core/permissions/dmpermissao.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using platform::ui::Dialogs;
using platform::ui::MessageType;

namespace sigfis {

EscolhaEntidade::EscolhaEntidade(core::Tdm &dm, core::TDmPermissao &permissao, platform::db::Query &consulta,
    const ControlesEntidade &controles, QWidget *tela, const LocalizaEmpresa &localizaEmpresa,
    const LocalizaDestino &localizaDestino)
    : m_dm(dm)
    , m_permissao(permissao)
    , m_consulta(consulta)
    , m_controles(controles)
    , m_tela(tela)
    , m_localizaEmpresa(localizaEmpresa)
    , m_localizaDestino(localizaDestino)
{
}

void EscolhaEntidade::preencheEntidade(platform::data::Dataset &linha)
{
    // A column the row lacks reads as empty text, so the checks below treat it like a blank one.
    const auto valor = [&linha](const QString &campo) {
        platform::data::Field *f = linha.findField(campo);
        return f ? f->asString() : QString();
    };
    const ControlesEntidade &c = m_controles;
    c.empresa->setText(valor(u"EMPRESA"_s));
    c.nomeEmpresa->setText(valor(u"NOME"_s));
    // Only a filled column replaces the authority's name or CPF; a blank one leaves what the
    // control already holds.
    if (!valor(u"NOME_AUTORID"_s).trimmed().isEmpty())
        c.nome->setText(valor(u"NOME_AUTORID"_s));
    if (!valor(u"CPF_AUTORID"_s).trimmed().isEmpty())
        c.cpf->setText(core::SomenteNumeros(valor(u"CPF_AUTORID"_s)));
    // A value that converts to a date is set as a date; other text is passed on as it stands
    // unless VerificaDataVazia takes it for an empty date.
    if (platform::data::Field *mandato = linha.findField(u"INIMANDATO_AUTORIDADE"_s)) {
        const QDate data = mandato->value().toDate();
        if (data.isValid())
            c.mandato->setDateValue(data);
        else if (!core::VerificaDataVazia(mandato->asString()))
            c.mandato->setDateText(mandato->asString());
    }
    if (valor(u"CODAUDESP"_s).trimmed().isEmpty())
        Dialogs::current().show(MessageType::Warning, u"Atenção"_s, AvisoUnidadeGestora());
    else
        c.unidade->setText(valor(u"CODAUDESP"_s));
}

void EscolhaEntidade::EdEmpresaExit()
{
    const ControlesEntidade &c = m_controles;
    // The destination is looked up by entity and code together, so it is dropped before the entity
    // is read again.
    c.destino->clear();
    c.nomeDestino->clear();
    const QString codigo = c.empresa->text().trimmed();
    if (codigo.isEmpty()) {
        c.nomeEmpresa->clear();
        return;
    }
    bool encontrado = false;
    // A code with letters names no entity.
    if (core::SomenteNumeros(codigo) == codigo) {
        // preparaConsultaEntidade may put the code into the SQL text, so only digits may reach it.
        // "12A" reduces to "12", differs from what was typed and goes to the search instead.
        preparaConsultaEntidade(m_dm, m_permissao, m_consulta, codigo);
        m_consulta.open();
        encontrado = !m_consulta.isEmpty();
        if (encontrado)
            preencheEntidade(m_consulta);
        m_consulta.close();
    }
    if (!encontrado) {
        // Cleared before the search opens, so cancelling does not leave the unknown code in the
        // field.
        c.empresa->clear();
        BtnEntidadeClick();
    }
}

void EscolhaEntidade::BtnEntidadeClick()
{
    if (m_localizaEmpresa) {
        platform::data::Dataset *escolhido = nullptr;
        // The hook must both report a choice and set the row, which has to stay valid until
        // preencheEntidade has copied it.
        if (m_localizaEmpresa(escolhido) && escolhido)
            preencheEntidade(*escolhido);
        m_controles.empresa->setFocus();
        return;
    }
    core::TFrmPesquisaEmpresa pesquisa(m_tela);
    pesquisa.cdsLocEmpresa.setCommandText(sqlListaEntidades(m_dm, m_permissao));
    pesquisa.cdsLocEmpresa.open();
    // The dialog can be accepted over an empty list, which has no row to copy.
    if (pesquisa.exec() == QDialog::Accepted && !pesquisa.cdsLocEmpresa.isEmpty())
        preencheEntidade(pesquisa.cdsLocEmpresa);
    m_controles.empresa->setFocus();
}

void EscolhaEntidade::EdDestinoExit()
{
    const ControlesEntidade &c = m_controles;
    const QString codigo = c.destino->text().trimmed();
    if (codigo.isEmpty()) {
        c.nomeDestino->clear();
        return;
    }
    bool encontrado = false;
    const QString empresa = c.empresa->text().trimmed();
    if (!empresa.isEmpty() && core::SomenteNumeros(empresa) == empresa) {
        const std::optional<QString> nome = nomeDestino(m_dm, m_consulta, empresa, codigo);
        encontrado = nome.has_value();
        if (encontrado)
            c.nomeDestino->setText(*nome);
    }
    // Also reached without an entity: BtnDestinoClick then asks for one and moves the focus to its
    // field.
    if (!encontrado)
        BtnDestinoClick();
}

void EscolhaEntidade::BtnDestinoClick()
{
    const ControlesEntidade &c = m_controles;
    if (c.empresa->text().trimmed().isEmpty()) {
        Dialogs::current().show(MessageType::Information, u"Atenção"_s, u"Escolha uma Entidade Contábil!"_s);
        c.empresa->setFocus();
        return;
    }
    QString codigo;
    QString nome;
    bool escolhido = false;
    if (m_localizaDestino) {
        escolhido = m_localizaDestino(codigo, nome);
    } else {
        core::TFrmPesquisaDestino pesquisa(m_tela);
        pesquisa.CodEntidade = c.empresa->text().trimmed();
        escolhido = pesquisa.exec() == QDialog::Accepted && !pesquisa.CdsLocDestino.isEmpty();
        // Copied out here because the dialog and its dataset end with this block.
        if (escolhido) {
            codigo = pesquisa.CdsLocDestino.fieldByName(u"COD"_s).asString();
            nome = pesquisa.CdsLocDestino.fieldByName(u"DESTI"_s).asString();
        }
    }
    if (escolhido) {
        c.destino->setText(codigo);
        c.nomeDestino->setText(nome);
    }
    c.destino->setFocus();
}

// Warns and returns true when the lock date lies in a year before exercicio. With exercicio 2025,
// 31/12/2024 warns and 01/01/2025 does not.
bool EscolhaEntidade::travaDiarioForaDoExercicio(int exercicio)
{
    const QDate data = m_dm.TravaDiarioEntidade(m_controles.empresa->text());
    // Years up to 1899 count as no date, since a stored zero date reads as 30/12/1899.
    if (!data.isValid() || data.year() <= 1899 || data.year() >= exercicio)
        return false;
    core::ExibeMensagemBotoes(u"A Data da Trava do Diário está fora do exercício atual.\nData da Trava Diário: "_s
            + data.toString(u"dd/MM/yyyy"_s),
        MessageType::Warning, platform::ui::Button::Ok);
    return true;
}

} // namespace sigfis
