/*
 * Turns the host's argument vector into a HostOptions in one pass from left to right. A small
 * reader hands out the arguments, and each branch sets a field, takes a further argument as a
 * value or throws HostUsageError with a Portuguese message. Apart from -h, single-dash options are
 * not judged here but gathered for the toolkit. A repeated --library or --params replaces the
 * earlier value.
 */
#include "host_options.h"

const char* const kHostUsage =
    "Uso:\n"
    "  korva-host [--library ARQUIVO] [--params ARQUIVO]\n"
    "      janela de conexão, troca de empresa e menu dos relatórios\n"
    "  korva-host --check [--library ARQUIVO] [--params ARQUIVO]\n"
    "      sem janela: carrega o módulo, conecta (com --params), chama LibExit e descarrega\n"
    "  korva-host --help | --version\n"
    "--params: arquivo com as linhas NAME=VALUE entregues a DBSyncXE (SERVER NAME, USER NAME,\n"
    "  PASSWORD, DEFAULT COMPANY); num arquivo, a senha fica fora da lista de processos.\n"
    "--library: o módulo a carregar; sem ela, libkorva_rastreabilidade.so.0, procurado ao lado\n"
    "  do programa e no caminho de busca de bibliotecas.\n"
    "Opções do Qt com um só traço (-platform, -display, ...) são repassadas a ele.\n";

namespace {

// A lone "-" fails the length test and ends as an unexpected argument.
bool isToolkitOption(const std::string& argument) {
  return argument.size() > 1 && argument[0] == '-' && argument[1] != '-';
}

class ArgumentReader {
 public:
  ArgumentReader(int argc, char** argv) : arguments_(argv + 1, argv + argc) {}
  bool done() const { return next_ >= arguments_.size(); }
  // Does not check the range, so done() must be false before the call.
  const std::string& take() { return arguments_[next_++]; }
  // Anything with a leading dash counts as an option, even a negative number such as "-1".
  bool nextIsValue() const { return !done() && !arguments_[next_].starts_with('-'); }

 private:
  std::vector<std::string> arguments_;
  std::size_t next_ = 0;
};

}  // namespace

HostOptions parseHostOptions(int argc, char** argv, const std::string& defaultLibrary) {
  HostOptions options;
  options.library = defaultLibrary;
  options.toolkitArguments.push_back(argc > 0 ? argv[0] : "korva-host");
  ArgumentReader reader(argc, argv);
  while (!reader.done()) {
    const std::string argument = reader.take();
    const std::size_t equals = argument.find('=');
    // Only the first '=' splits: "--library=a=b" gives the name "--library" and the value "a=b".
    // Without '=', substr(0, npos) keeps the whole argument.
    const std::string name = argument.starts_with("--") ? argument.substr(0, equals) : argument;
    const bool inlineValue = argument.starts_with("--") && equals != std::string::npos;
    auto value = [&]() -> std::string {
      if (inlineValue) return argument.substr(equals + 1);
      if (reader.done()) throw HostUsageError("Falta o valor da opção " + name + ".");
      return reader.take();
    };
    auto noValue = [&] {
      if (inlineValue) throw HostUsageError("A opção " + name + " não leva valor.");
    };
    if (name == "--library") {
      options.library = value();
      // Reached by "--library=" as well as by an empty separate argument.
      if (options.library.empty()) throw HostUsageError("Informe o arquivo do módulo em --library.");
    } else if (name == "--params") {
      options.parametersFile = value();
    } else if (name == "--check") {
      noValue();
      options.check = true;
    } else if (name == "--help" || name == "-h") {
      noValue();
      options.help = true;
    } else if (name == "--version") {
      noValue();
      options.version = true;
    } else if (isToolkitOption(argument)) {
      options.toolkitArguments.push_back(argument);
      // "-platform xcb" moves both words, while "-platform --check" moves the first and leaves
      // --check to this loop.
      if (reader.nextIsValue()) options.toolkitArguments.push_back(reader.take());
    } else if (argument.starts_with("--")) {
      throw HostUsageError("Opção desconhecida: " + name);
    } else {
      throw HostUsageError("Argumento inesperado: " + argument);
    }
  }
  return options;
}
