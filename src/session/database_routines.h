#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/data/command.h"
#include "platform/data/date_time.h"
#include "platform/data/variant.h"

// Routines every window of the module shares. Each one that touches the database runs one
// statement on Global_Library->DBXConnection through a command of its own, freed before it
// returns (also on failure); database errors reach the caller unchanged.

// The current company's logo (a BMP held in KORVA_FIS.EMPRESA.LOGOTIPO), or nothing. Never raises:
// a missing row, a null logo, an unreadable image or a database error all give nothing.
std::optional<QImage> GetLogotipoEmpresa();

// The database server's current date and time (SYSDATE).
korva::data::DateTime GetDataHoraServidor();

// Deletes every row of one selection list (KORVA.CLAUSULA_IN, key Chave) of this session.
void LimpaClausulaIn(std::int32_t Chave);

// Adds one value to a selection list: numbers go to NUMERO, date-times to DATA, text to CARACTER.
// Any other kind raises "Tipo de dado inválido!" before anything reaches the database.
void InsereClausulaIn(std::int32_t Chave, const korva::data::Variant& Valor);

// Replaces Marcador by Texto in each line of the query's SQL text (a marker split over two lines
// is not found). The query is not opened, closed or prepared here.
void SubstituiSQL(korva::data::Command& Query, const QString& Marcador, const QString& Texto);
