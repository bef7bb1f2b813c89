import QtQuick
import Velmora

// Playback defaults the players read when they start.
SettingsPage {
    id: page
    objectName: "PlaybackPage"

    SettingsHeader { key: "Watching" }
    SwitchRow {
        objectName: "row-autoResume"
        icon: "restore"
        text: qsTranslate("Velmora", "Resume automatically")
        sub: qsTranslate("Velmora", "Play continues where you stopped. When off, you choose between starting over and resuming.")
        value: page.setting("autoResume")
        onToggled: (v) => page.write("autoResume", v)
    }
    SwitchRow {
        objectName: "row-autoplayNext"
        icon: "play_arrow"
        text: qsTranslate("Velmora", "Play the next episode")
        sub: qsTranslate("Velmora", "When an episode ends, the next one starts after a 10 second countdown you can cancel")
        value: page.setting("autoplayNext")
        onToggled: (v) => page.write("autoplayNext", v)
    }
    SwitchRow {
        objectName: "row-creditsNext"
        icon: "play_circle_outline"
        text: qsTranslate("Velmora", "Next episode at the credits")
        sub: qsTranslate("Velmora", "When a file marks its credits, offer the next episode as they start instead of when the file ends. Needs \"Play the next episode\" above.")
        value: page.setting("creditsNext")
        onToggled: (v) => page.write("creditsNext", v)
    }
    SwitchRow {
        objectName: "row-watchPage"
        icon: "view_list"
        text: qsTranslate("Velmora", "Watch page")
        sub: qsTranslate("Velmora", "Movies and episodes play in a page with the details and what to watch next beside the video. Off: straight to the full-screen player. Not used on a TV.")
        value: page.setting("watchPage")
        onToggled: (v) => page.write("watchPage", v)
    }
    SwitchRow {
        objectName: "row-pauseOnLeave"
        icon: "weekend"
        text: qsTranslate("Velmora", "Pause when you leave")
        sub: qsTranslate("Velmora", "A movie or episode pauses when the tab or window is hidden or the app goes to the background, and carries on when you come back. One you paused yourself stays paused.")
        value: page.setting("pauseOnLeave")
        onToggled: (v) => page.write("pauseOnLeave", v)
    }
    ChoiceRow {
        objectName: "row-aspect"
        icon: "tv"
        text: qsTranslate("Velmora", "Picture shape")
        sub: qsTranslate("Velmora", "How video fills the screen. The player button changes it for the video you are watching.")
        value: page.setting("aspect")
        options: [{ value: "auto", label: "Auto" }, { value: "16:9", label: "16:9" }, { value: "4:3", label: "4:3" },
                  { value: "fill", label: "Fill the screen" }, { value: "stretch", label: "Stretch" }]
        onChosen: (v) => page.write("aspect", v)
    }
    ChoiceRow {
        objectName: "row-speed"
        icon: "movie"
        text: qsTranslate("Velmora", "Default movie speed")
        value: page.setting("speed")
        options: [{ value: 0.5, label: "0.5×" }, { value: 0.75, label: "0.75×" }, { value: 1.0, label: "1×" },
                  { value: 1.25, label: "1.25×" }, { value: 1.5, label: "1.5×" }, { value: 2.0, label: "2×" }]
        onChosen: (v) => page.write("speed", v)
    }

    SettingsHeader { key: "Controls" }
    ChoiceRow {
        objectName: "row-seekSecs"
        icon: "keyboard_control"
        text: qsTranslate("Velmora", "Seek step")
        sub: qsTranslate("Velmora", "Left / Right arrows and the skip buttons")
        value: page.setting("seekSecs")
        options: [{ value: 5, label: "5 seconds" }, { value: 10, label: "10 seconds" }, { value: 30, label: "30 seconds" }]
        onChosen: (v) => page.write("seekSecs", v)
    }
    ChoiceRow {
        objectName: "row-skipSecs"
        icon: "keyboard_control"
        text: qsTranslate("Velmora", "Skip-ahead length")
        sub: qsTranslate("Velmora", "The \"skip ahead\" button, handy for intros")
        value: page.setting("skipSecs")
        options: [{ value: 60, label: "60 seconds" }, { value: 90, label: "90 seconds" }, { value: 120, label: "2 minutes" },
                  { value: 180, label: "3 minutes" }]
        onChosen: (v) => page.write("skipSecs", v)
    }
    ChoiceRow {
        objectName: "row-controlsHideSecs"
        icon: "tune"
        text: qsTranslate("Velmora", "Hide controls after")
        value: page.setting("controlsHideSecs")
        options: [{ value: 3, label: "3 seconds" }, { value: 5, label: "5 seconds" }, { value: 8, label: "8 seconds" },
                  { value: 15, label: "15 seconds" }, { value: 0, label: "Never" }]
        onChosen: (v) => page.write("controlsHideSecs", v)
    }

    SettingsHeader { key: "Audio & subtitles" }
    ChoiceRow {
        objectName: "row-audioLang"
        icon: "public"
        text: qsTranslate("Velmora", "Preferred audio language")
        sub: qsTranslate("Velmora", "Used when a stream offers several tracks")
        value: page.setting("audioLang")
        options: SettingsKit.languages
        onChosen: (v) => page.write("audioLang", v)
    }
    ChoiceRow {
        objectName: "row-subLang"
        icon: "subtitles"
        text: qsTranslate("Velmora", "Preferred subtitle language")
        value: page.setting("subLang")
        options: SettingsKit.languages
        onChosen: (v) => page.write("subLang", v)
    }
    SwitchRow {
        objectName: "row-subsOn"
        icon: "subtitles"
        text: qsTranslate("Velmora", "Show subtitles automatically")
        value: page.setting("subsOn")
        onToggled: (v) => page.write("subsOn", v)
    }

    SettingsHeader { key: "Performance" }
    ChoiceRow {
        objectName: "row-decoder"
        icon: "tune"
        text: qsTranslate("Velmora", "Decoder")
        sub: qsTranslate("Velmora", "Hardware is faster and cooler. Use Software if playback crashes or the picture glitches")
        value: page.setting("decoder")
        options: [{ value: "auto", label: "Hardware (recommended)" }, { value: "software", label: "Software" }]
        onChosen: (v) => page.write("decoder", v)
    }
    ChoiceRow {
        objectName: "row-bufferSecs"
        icon: "storage"
        text: qsTranslate("Velmora", "Network buffer")
        sub: qsTranslate("Velmora", "Higher means fewer stalls on weak connections but slower channel start")
        value: page.setting("bufferSecs")
        options: [{ value: 5, label: "Low" }, { value: 20, label: "Normal" }, { value: 60, label: "High" }]
        onChosen: (v) => page.write("bufferSecs", v)
    }
    SwitchRow {
        objectName: "row-fastStart"
        icon: "bolt"
        text: qsTranslate("Velmora", "Faster channel start")
        sub: qsTranslate("Velmora", "Looks at less of a live stream before showing it, so channels come up sooner. If a channel ever has no picture or sound, turn this off")
        value: page.setting("fastStart")
        onToggled: (v) => page.write("fastStart", v)
    }
    ActionRow {
        objectName: "row-shaders"
        icon: "auto_awesome"
        chevron: true
        text: qsTranslate("Velmora", "Shaders")
        sub: SettingsKit.shaderText(SettingsState.activeShaderCount)
        onTapped: page.openPage("ShaderScreen")
    }
}
