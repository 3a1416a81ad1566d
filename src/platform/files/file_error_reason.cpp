/*
 * Turns an errno value into a short Portuguese reason by searching a fixed table from the top, and
 * falls back to the system's own message for codes that have no row.
 */
#include "platform/files/file_error_reason.h"

#include <cerrno>
#include <cstring>

namespace korva::files {

namespace {

struct ReasonRow {
  int error;
  const char* text;
};

constexpr ReasonRow kReasons[] = {
    {ENOENT, "a pasta não existe"},
    {ENOTDIR, "uma parte do caminho não é uma pasta"},
    {EISDIR, "já existe uma pasta com esse nome"},
    {EACCES, "sem permissão para gravar na pasta"},
    {EPERM, "sem permissão para gravar na pasta"},
    {EROFS, "a pasta fica num disco somente para leitura"},
    {ENOSPC, "não há espaço livre no disco"},
    {EDQUOT, "a cota de disco do usuário acabou"},
    {EFBIG, "o arquivo passaria do tamanho máximo permitido"},
    {EIO, "erro de leitura ou gravação no disco"},
    {ENAMETOOLONG, "o nome do arquivo é longo demais"},
};

}  // namespace

QString FileErrorReason(int systemError) {
  for (const ReasonRow& row : kReasons) {
    // The table's accented literals are decoded as UTF-8, while the strerror text below is decoded
    // by the locale's encoding.
    if (row.error == systemError) return QString::fromUtf8(row.text);
  }
  return QString::fromLocal8Bit(std::strerror(systemError));
}

}  // namespace korva::files
