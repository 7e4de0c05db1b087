#pragma once

#include "sigfis/frame/consultasentidade.h"

#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace controls {
class TAkDateEdit;
}
namespace core {
class Tdm;
class TDmPermissao;
} // namespace core
namespace platform::data {
class Dataset;
}
namespace platform::db {
class Query;
}

namespace sigfis {

// The entity, destination and responsible-person inputs that every generator screen shares: the look-ups, the
// fill-in from the chosen entity and the diary-lock check.
struct ControlesEntidade
{
    QLineEdit *empresa;
    QLabel *nomeEmpresa;
    QLineEdit *nome;
    QLineEdit *cpf;
    controls::TAkDateEdit *mandato;
    QLineEdit *unidade;
    QLineEdit *destino;
    QLabel *nomeDestino;
};

class EscolhaEntidade
{
public:
    using LocalizaEmpresa = std::function<bool(platform::data::Dataset *&escolhido)>;
    using LocalizaDestino = std::function<bool(QString &codigo, QString &nome)>;

    // The seams are the screen's own, read at each call (tests set them after the screen exists).
    EscolhaEntidade(core::Tdm &dm, core::TDmPermissao &permissao, platform::db::Query &consulta,
        const ControlesEntidade &controles, QWidget *tela, const LocalizaEmpresa &localizaEmpresa,
        const LocalizaDestino &localizaDestino);

    void preencheEntidade(platform::data::Dataset &linha);
    void EdEmpresaExit();
    void BtnEntidadeClick();
    void EdDestinoExit();
    void BtnDestinoClick();
    // A lock date in a year before the exercise: the message, and true; a lock kept as a month number is no date.
    bool travaDiarioForaDoExercicio(int exercicio);

private:
    core::Tdm &m_dm;
    core::TDmPermissao &m_permissao;
    platform::db::Query &m_consulta;
    ControlesEntidade m_controles;
    QWidget *m_tela;
    const LocalizaEmpresa &m_localizaEmpresa;
    const LocalizaDestino &m_localizaDestino;
};

} // namespace sigfis
