// vellix-serve, vellix-make's --serve as a program of its own: vellix-make
// runs it in its place once the make is done, so that the make itself never
// loads Qt Network. Not meant to be run by hand.
#include "Interrupt.h"
#include "Language.h"
#include "ServeUntilInterrupted.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    language::Install(language::FromEnvironment());
    QStringList arguments = app.arguments();
    QString error;
    if (const std::optional<language::Language> chosen = language::TakeOption(arguments, &error))
        language::Install(*chosen);
    if (!error.isEmpty() || arguments.size() != 4) {
        std::fputs(QCoreApplication::translate(
                       "ServeMain",
                       "用法: vellix-serve [--language zh_CN|en] 文件夹 文件名 [地址:]端口\n"
                       "(文件名为空时发送文件夹中的所有书；"
                       "由 vellix-make --serve 启动，见 vellix-make --help)\n")
                       .toUtf8()
                       .constData(),
                   stderr);
        return 2;
    }
    CInterruptGuard interrupt;
    return ServeUntilInterrupted(arguments[1], arguments[2], arguments[3]);
}
