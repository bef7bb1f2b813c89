#pragma once

#include <QString>

namespace velmora {

// The application support folder (preferences, catalogue cache, journals) and the temporary folder (the
// user's own, private, never the machine's shared one).
// Tests and a second instance point them elsewhere with setRoot / the VELMORA_HOME environment variable.
class AppPaths {
public:
    static QString supportDir();
    static QString tempDir();
    static QString prefsFile();
    static QString cacheDir();
    // The name under which the secret store keeps this data folder's secrets: "Velmora" for the default
    // folder; a folder chosen with setRoot or VELMORA_HOME gets its own name, so that two folders never
    // share (and overwrite) each other's passwords.
    static QString secretService();
    // Files the program writes in its folders are for the user alone: owner read and write (folders also
    // owner execute).
    static void makePrivate(const QString& path);

    static void setRoot(const QString& root);  // empty restores the default
};

}  // namespace velmora
