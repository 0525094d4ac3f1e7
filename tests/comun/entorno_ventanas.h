// For window tests: a temporary program folder made current, with the
// registry and data folders of the user pointed inside it.
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

namespace medranto {

class EntornoTemporal {
public:
    EntornoTemporal() {
        const QByteArray raiz = dir_.path().toLocal8Bit();
        setenv("XDG_CONFIG_HOME", (raiz + "/config").constData(), 1);
        setenv("XDG_DATA_HOME", (raiz + "/datos").constData(), 1);
        QDir().mkpath(dir_.path() + QStringLiteral("/programa"));
        QDir::setCurrent(dir_.path() + QStringLiteral("/programa"));
    }
    QString carpetaPrograma() const { return dir_.path() + QStringLiteral("/programa"); }

private:
    QTemporaryDir dir_;
};

}  // namespace medranto
