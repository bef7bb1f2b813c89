#pragma once

#include <QString>

namespace velmora {

// The application support folder (preferences, catalogue cache, journals) and the temporary folder.
// Tests and a second instance point them elsewhere with setRoot / the VELMORA_HOME environment variable.
class AppPaths {
public:
    static QString supportDir();
    static QString tempDir();
    static QString prefsFile();
    static QString cacheDir();

    static void setRoot(const QString& root);  // empty restores the default
};

}  // namespace velmora
