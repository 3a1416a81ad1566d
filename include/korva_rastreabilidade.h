// Public interface of libkorva_rastreabilidade.so, the traceability report module.
//
// A host loads the library (dlopen), calls DBSyncXE once with the connection parameters,
// optionally SetEmpresa, then any of the four report exports, and LibExit before unloading.
// Errors are C++ exceptions derived from std::exception whose what() is the database's or the
// module's text (UTF-8); the exports never return an error value.
#pragma once

#include <cstdint>

#if defined(KORVA_BUILDING_LIBRARY)
#define KORVA_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define KORVA_EXPORT extern "C"
#endif

// Parametros: NAME=VALUE lines (CR LF, LF or CR) in the process locale's 8-bit encoding:
// "SERVER NAME" (the plant database file), "USER NAME", "PASSWORD", "DEFAULT COMPANY".
KORVA_EXPORT void DBSyncXE(void* reserved1, void* reserved2, const char* Parametros);
KORVA_EXPORT void SetEmpresa(double codigo_empresa);
KORVA_EXPORT void Ex_F_RRastreabilidade_CalhaSangriaV6(void* reserved, std::uint8_t Modal);
KORVA_EXPORT void Ex_F_RMapeamentoCamaraResfriamentoV6(void* reserved, std::uint8_t Modal);
KORVA_EXPORT void Ex_F_RMapeamentoCamaraResfriamentoV8(void* reserved, std::uint8_t Modal);
KORVA_EXPORT void Ex_F_RMapaRegistroPHV6(void* reserved, std::uint8_t Modal);
KORVA_EXPORT void LibExit();
