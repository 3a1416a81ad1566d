// The real boundary: the built shared library loaded with dlopen and driven through its exports,
// as the plant's management system drives it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "session_fixture.h"
#include "support/second_program.h"

namespace {

using DBSyncXEFn = void (*)(void*, void*, const char*);
using SetEmpresaFn = void (*)(double);
using LibExitFn = void (*)();

// Holds one dlopen handle for its lifetime. RTLD_NOW resolves undefined functions at load, so a
// missing one shows up here and not in the middle of a test; RTLD_LOCAL keeps the library's names
// out of the lookup of others. The destructor gives the handle back, so LibExit has to be called
// before the object leaves its scope.
class LoadedModule {
 public:
  LoadedModule() : handle_(dlopen(KORVA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {}
  ~LoadedModule() {
    if (handle_) dlclose(handle_);
  }
  // A failed load does not throw; tests ask here and print dlerror() for the reason.
  bool loaded() const { return handle_ != nullptr; }
  template <class Fn>
  Fn get(const char* name) {
    // dlsym gives null for an unknown name. The cast trusts the caller's type, so Fn has to match
    // the export's real signature.
    return reinterpret_cast<Fn>(dlsym(handle_, name));
  }

 private:
  void* handle_;
};

class ExportsTest : public korva::test::SessionFixture {
 protected:
  // Builds the text DBSyncXE takes, for the fixture's own database and user. extra becomes the
  // last line, for instance "DEFAULT COMPANY=1"; without it no company is named.
  std::string parameters(const std::string& password, const std::string& extra = "") {
    return "SERVER NAME=" + path_ + "\r\nUSER NAME=" + kUser + "\r\nPASSWORD=" + password + "\r\n" + extra;
  }

  // The text of the exception an export raised, or "" when it returned normally.
  template <class Call>
  static std::string errorOf(Call call) {
    // The text is copied into a string before the exception object goes away. An exception with an
    // empty text would look like a normal return, and one not derived from std::exception passes
    // through.
    try {
      call();
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(ExportsTest, ExactlyTheSevenEntryPointsAreVisible) {
  LoadedModule module;
  ASSERT_TRUE(module.loaded()) << dlerror();
  for (const char* name : {"DBSyncXE", "SetEmpresa", "Ex_F_RRastreabilidade_CalhaSangriaV6",
                           "Ex_F_RMapeamentoCamaraResfriamentoV6", "Ex_F_RMapeamentoCamaraResfriamentoV8",
                           "Ex_F_RMapaRegistroPHV6", "LibExit"}) {
    // get<void*> just asks for the address. Nothing is called, so this test needs no connection.
    EXPECT_NE(module.get<void*>(name), nullptr) << name;
  }
  for (const char* hidden : {"_ZN5korva7library13IniciaModuloEv", "SubstituiTexto", "Global_Library"}) {
    EXPECT_EQ(module.get<void*>(hidden), nullptr) << hidden;
  }
}

TEST_F(ExportsTest, LoadConnectChangeCompanyExitAndUnloadTwice) {
  // A module finished by LibExit refuses further calls, so the second round passes only if a new
  // load starts with fresh state.
  for (int round = 0; round < 2; ++round) {
    LoadedModule module;
    ASSERT_TRUE(module.loaded()) << dlerror();
    const std::string text = parameters(kPassword, "DEFAULT COMPANY=1");
    EXPECT_EQ(errorOf([&] { module.get<DBSyncXEFn>("DBSyncXE")(nullptr, nullptr, text.c_str()); }), "");
    EXPECT_EQ(errorOf([&] { module.get<SetEmpresaFn>("SetEmpresa")(2); }), "");
    const std::string refused = errorOf([&] { module.get<SetEmpresaFn>("SetEmpresa")(77); });
    // rfind with position 0 can match at the start alone, which makes this a prefix test.
    EXPECT_EQ(refused.rfind("ORA-20001", 0), 0u) << refused;
    module.get<LibExitFn>("LibExit")();
  }
}

TEST_F(ExportsTest, QtsOwnTextsArePortugueseOnTheHostsApplicationUntilLibExit) {
  const QString print = QStringLiteral("Print");
  // translate returns the source text when no installed catalogue has it. Without this starting
  // point, the comparison after LibExit would prove nothing.
  ASSERT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), print)
      << "the host starts with Qt's own texts";
  for (int round = 0; round < 2; ++round) {
    LoadedModule module;
    ASSERT_TRUE(module.loaded()) << dlerror();
    const std::string text = parameters(kPassword, "DEFAULT COMPANY=1");
    module.get<DBSyncXEFn>("DBSyncXE")(nullptr, nullptr, text.c_str());
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"))
        << "package qt6-translations-l10n missing? (scripts/install-deps)";
    // The application object belongs to the test and outlives the module, so a translator left
    // installed would still be asked after the library is gone.
    module.get<LibExitFn>("LibExit")();
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), print)
        << "the finished module left its catalogue in the host";
  }
}

TEST_F(ExportsTest, NonModalReportWindowsOpenOneWindowPerCall) {
  LoadedModule module;
  const std::string text = parameters(kPassword, "DEFAULT COMPANY=1");
  module.get<DBSyncXEFn>("DBSyncXE")(nullptr, nullptr, text.c_str());
  using ReportFn = void (*)(void*, std::uint8_t);
  struct Report {
    const char* name;
    const char* form;
    QString caption;
  };
  const Report reports[] = {
      {"Ex_F_RRastreabilidade_CalhaSangriaV6", "F_RRastreabilidade_CalhaSangriaV6",
       QStringLiteral("R03 - Monitoramento - Calha de Sangria")},
      {"Ex_F_RMapeamentoCamaraResfriamentoV6", "F_RMapeamentoCamaraResfriamentoV6",
       QStringLiteral("R08 - Mapeamento de Câmaras de Resfriamento")},
      {"Ex_F_RMapeamentoCamaraResfriamentoV8", "F_RMapeamentoCamaraResfriamentoV8",
       QStringLiteral("R08 - Mapeamento de Câmaras de Resfriamento")},
  };
  for (const Report& report : reports) {
    // The second argument is the modal flag; 0 lets the call return with its window open, so two
    // calls leave two windows to count.
    module.get<ReportFn>(report.name)(nullptr, 0);
    module.get<ReportFn>(report.name)(nullptr, 0);
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // Windows of the earlier reports are still open. The V6 and V8 chamber reports share one
      // caption, so the object name is what tells them apart.
      if (w->isVisible() && w->objectName() == QLatin1String(report.form) &&
          w->windowTitle() == report.caption)
        ++shown;
    }
    EXPECT_EQ(shown, 2) << report.name;
  }
  // The windows' code lives in the library, so the module is shut down before its handle is
  // closed.
  module.get<LibExitFn>("LibExit")();
}

TEST_F(ExportsTest, CallsOutOfOrderAreClearErrorsAndChangeNothing) {
  using ReportFn = void (*)(void*, std::uint8_t);
  const std::string other = path_ + "-outra.db";
  // The second database is a copy and has the same user and password. A logon there would succeed
  // by itself, so the refusal comes from the connection already held.
  ASSERT_TRUE(QFile::copy(QString::fromStdString(path_), QString::fromStdString(other)));
  const std::string first = parameters(kPassword, "DEFAULT COMPANY=1");
  const std::string second = "SERVER NAME=" + other + "\r\nUSER NAME=" + kUser + "\r\nPASSWORD=" + kPassword;
  // One call by its short name; text stays null for the calls that take no parameters.
  struct Step {
    const char* call;
    const std::string* text;  // DBSyncXE's parameters
  };
  struct Case {
    const char* why;
    std::vector<Step> steps;  // all but the last succeed
    const char* error;        // part of the last step's error
  };
  const Case cases[] = {
      {"report before DBSyncXE", {{"report", nullptr}}, "chame DBSyncXE antes"},
      {"SetEmpresa before DBSyncXE", {{"SetEmpresa", nullptr}}, "chame DBSyncXE antes"},
      {"DBSyncXE on another database",
       {{"DBSyncXE", &first}, {"DBSyncXE", &second}},
       "já está conectado ao banco de dados"},
      {"LibExit twice", {{"LibExit", nullptr}, {"LibExit", nullptr}}, "já foi finalizado por LibExit"},
      {"report after LibExit",
       {{"DBSyncXE", &first}, {"LibExit", nullptr}, {"report", nullptr}},
       "já foi finalizado por LibExit"},
  };
  for (const Case& c : cases) {
    // Each case gets its own load, because LibExit ends a module for good and one case must not
    // decide the next.
    LoadedModule module;
    ASSERT_TRUE(module.loaded()) << dlerror();
    // Turns a step's name into the real export call. The report is launched modal (1), which would
    // block on a window if it were not refused.
    const auto call = [&](const Step& step) {
      const std::string name = step.call;
      if (name == "DBSyncXE") module.get<DBSyncXEFn>("DBSyncXE")(nullptr, nullptr, step.text->c_str());
      if (name == "SetEmpresa") module.get<SetEmpresaFn>("SetEmpresa")(2);
      if (name == "report") module.get<ReportFn>("Ex_F_RRastreabilidade_CalhaSangriaV6")(nullptr, 1);
      if (name == "LibExit") module.get<LibExitFn>("LibExit")();
    };
    // Runs the steps before the last, which must succeed. With a single step, i + 1 < 1 is false
    // at once and the loop is skipped.
    for (size_t i = 0; i + 1 < c.steps.size(); ++i) {
      EXPECT_EQ(errorOf([&] { call(c.steps[i]); }), "") << c.why << ", step " << i;
    }
    const std::string error = errorOf([&] { call(c.steps.back()); });
    EXPECT_NE(error.find(c.error), std::string::npos) << c.why << ": " << error;
    // A refused report must leave no window behind, not even a hidden one, since visibility is not
    // asked.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      EXPECT_NE(w->windowTitle(), QStringLiteral("R03 - Monitoramento - Calha de Sangria"))
          << c.why << ": no window";
    }
    // Changing the company needs a live connection, so success here shows the refused call did not
    // drop the first one.
    if (std::string(c.why) == "DBSyncXE on another database") {
      EXPECT_EQ(errorOf([&] { module.get<SetEmpresaFn>("SetEmpresa")(2); }), "")
          << "still on the first database";
    }
    // The result is dropped on purpose: where a case has already called LibExit this raises again,
    // and in the others it is the shutdown due before unloading.
    errorOf([&] { module.get<LibExitFn>("LibExit")(); });
  }
}

TEST_F(ExportsTest, ADamagedOrLockedDatabaseIsReportedAsSuchNotAsALogonFailure) {
  const std::string damaged = path_ + "-cortado.db";
  {
    // The first half keeps SQLite's header, so the file still looks like a database but lacks
    // pages. The block closes both files, and so flushes the cut one, before the module reads it.
    QFile whole(QString::fromStdString(path_));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(QString::fromStdString(damaged));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.read(whole.size() / 2));
  }
  LoadedModule module;
  const std::string damagedText =
      "SERVER NAME=" + damaged + "\r\nUSER NAME=" + kUser + "\r\nPASSWORD=" + kPassword;
  const std::string damagedError =
      errorOf([&] { module.get<DBSyncXEFn>("DBSyncXE")(nullptr, nullptr, damagedText.c_str()); });
  EXPECT_EQ(damagedError.rfind("ORA-01578: ", 0), 0u) << damagedError;
  // The message has to name the damaged file, so the host can tell which database is meant.
  EXPECT_NE(damagedError.find(damaged), std::string::npos) << damagedError;

  // A maintenance program holds the file to itself past the module's busy timeout.
  korva::test::SecondProgram holder(QString::fromStdString(path_));
  // In WAL mode an exclusive transaction still lets readers in. With a rollback journal it shuts
  // them out too, which is the state this test needs.
  ASSERT_EQ(holder.run(QStringLiteral("PRAGMA journal_mode = DELETE")), "ok");
  ASSERT_EQ(holder.run(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
  const std::string text = parameters(kPassword);
  const std::string busyError =
      errorOf([&] { module.get<DBSyncXEFn>("DBSyncXE")(nullptr, nullptr, text.c_str()); });
  EXPECT_EQ(busyError.rfind("ORA-00054: ", 0), 0u) << busyError;
  EXPECT_NE(busyError.find("bloqueado por outro programa"), std::string::npos) << busyError;
  ASSERT_EQ(holder.run(QStringLiteral("COMMIT")), "ok");
  // The same module has now failed twice, so this also shows that a failed connection does not
  // stop a later attempt.
  EXPECT_EQ(errorOf([&] { module.get<DBSyncXEFn>("DBSyncXE")(nullptr, nullptr, text.c_str()); }), "")
      << "the same call succeeds once the lock is gone";
  module.get<LibExitFn>("LibExit")();
}

TEST_F(ExportsTest, RefusedLogonReachesTheHostAsAnException) {
  LoadedModule module;
  const std::string text = parameters("senha-errada");
  const std::string error =
      errorOf([&] { module.get<DBSyncXEFn>("DBSyncXE")(nullptr, nullptr, text.c_str()); });
  // The whole text is compared, not a prefix, so nothing may be added around the database's
  // message.
  EXPECT_EQ(error, "ORA-01017: invalid username/password; logon denied");
  module.get<LibExitFn>("LibExit")();
}

TEST_F(ExportsTest, WrongRolePasswordSettingReachesTheHostWithTheDatabaseText) {
  // The temporary QSettings is destroyed at the end of the statement, which writes the value out
  // before the module is loaded and connects.
  QSettings(QStringLiteral("Korva"), QStringLiteral("rastreabilidade"))
      .setValue(QStringLiteral("database/rolePassword"), QStringLiteral("NAOEAREAL999"));
  LoadedModule module;
  const std::string text = parameters(kPassword);
  const std::string error =
      errorOf([&] { module.get<DBSyncXEFn>("DBSyncXE")(nullptr, nullptr, text.c_str()); });
  EXPECT_EQ(error.rfind("ORA-01979", 0), 0u) << error;
  // The configured role password must not appear in the text handed to the host.
  EXPECT_EQ(error.find("NAOEAREAL999"), std::string::npos);
  module.get<LibExitFn>("LibExit")();
}

}  // namespace
