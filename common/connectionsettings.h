#pragma once

#include <QString>

class QSqlDatabase;

namespace navelo {

class IniFile;

inline const QString kSecaoBase = QStringLiteral("BASE DE DADOS");
inline const QString kSecaoAtualizado = QStringLiteral("Atualizado");

// The five connection keys of Redu.ini, password already in plain form.
struct ConnectionSettings
{
    QString database;
    QString server;
    QString porta; // kept as text: converting it is part of opening
    QString userId;
    QString password;
    // Set when "Password" is in protected form and cannot be opened here (or
    // the machine key is unusable): the password is then unknown, never
    // empty, and nothing may write it back or replace it with a default.
    QString passwordError;
};

// Reads section "BASE DE DADOS"; a protected password is revealed, a plain one
// taken as it is. *passwordWasPlain tells whether it should be written back
// in protected form.
ConnectionSettings readConnectionSettings(const IniFile &ini, bool *passwordWasPlain = nullptr);

// What the programs check before reading the settings: the machine key is
// usable and a protected "Password" opens. False with the Portuguese message
// to show; the file is not touched.
bool verificarSenhaGuardada(const IniFile &ini, QString *error);

// Converts "Porta" the way the connection needs it; false with a Portuguese
// message when it is not a whole number.
bool portaParaInteiro(const QString &porta, int *port, QString *error);

// Adds (or reuses) the MySQL connection of that name and points it at the
// settings and database, without opening it; each attempt to open waits at
// most timeoutSeconds. False with a Portuguese message when "Porta" is not a
// whole number or the driver is missing.
bool prepararMySql(const QString &connectionName, const ConnectionSettings &settings,
                   const QString &databaseName, int timeoutSeconds, QString *error);

// Opens a prepared connection once; on success every change is committed when
// posted, with read-committed isolation.
bool abrirMySql(QSqlDatabase &db);

// Adds (or reuses) a MySQL connection under the given name, points it at the
// settings (and database, when given instead of the stored one) and opens it,
// with read-committed isolation. Attempts go on until one opens or fails with
// the library's error, for at most limitMs. On failure *error holds the
// library's text, or the timeout message given.
bool openMySql(const QString &connectionName, const ConnectionSettings &settings,
               const QString &databaseName, int limitMs, QString *error, bool *timedOut = nullptr);

} // namespace navelo
