<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>Velmora</name>
    <message>
        <source> + {n} more</source>
        <translation> e altri {n}</translation>
    </message>
    <message>
        <source>-{t} behind live</source>
        <translation>-{t} rispetto alla diretta</translation>
    </message>
    <message>
        <source>1 min before</source>
        <translation>1 min prima</translation>
    </message>
    <message>
        <source>10 min before</source>
        <translation>10 min prima</translation>
    </message>
    <message>
        <source>10 seconds</source>
        <translation>10 secondi</translation>
    </message>
    <message>
        <source>15 min before</source>
        <translation>15 min prima</translation>
    </message>
    <message>
        <source>1×</source>
        <translation>1×</translation>
    </message>
    <message>
        <source>24-hour clock</source>
        <translation>Formato 24 ore</translation>
    </message>
    <message>
        <source>30 min before</source>
        <translation>30 min prima</translation>
    </message>
    <message>
        <source>5 min before</source>
        <translation>5 min prima</translation>
    </message>
    <message>
        <source>5 seconds</source>
        <translation>5 secondi</translation>
    </message>
    <message>
        <source>7 and up</source>
        <translation>Dai 7 anni</translation>
    </message>
    <message>
        <source>8 and up</source>
        <translation>Dagli 8 anni</translation>
    </message>
    <message>
        <source>90 seconds</source>
        <translation>90 secondi</translation>
    </message>
    <message>
        <source>A collection is a list you name, like &quot;Friday movie night&quot; or &quot;Kids&quot;.
Open a movie or a series and choose Add to collection.</source>
        <translation>Una raccolta è una lista a cui dai un nome, come &quot;Film del venerdì sera&quot; o &quot;Bambini&quot;.
Apri un film o una serie e scegli Aggiungi a una raccolta.</translation>
    </message>
    <message>
        <source>A couple of quick choices about your screen and how the app looks.</source>
        <translation>Un paio di scelte veloci sullo schermo e sull&apos;aspetto dell&apos;app.</translation>
    </message>
    <message>
        <source>A deck of picks for tonight. Skip, save or play with four keys, or swipe on a phone.</source>
        <translation>Un mazzo di proposte per stasera. Salta, salva o riproduci con quattro tasti, o scorri sul telefono.</translation>
    </message>
    <message>
        <source>A few playback defaults.</source>
        <translation>Qualche impostazione predefinita di riproduzione.</translation>
    </message>
    <message>
        <source>A launcher of big colored tiles, with what you were watching underneath. Nothing to learn.</source>
        <translation>Un launcher di grandi riquadri colorati, con sotto quello che stavi guardando. Niente da imparare.</translation>
    </message>
    <message>
        <source>A live channel playing in the top half and a strip of channels under it. Move along the strip to surf; OK goes full screen.</source>
        <translation>Un canale in diretta nella metà superiore e una striscia di canali sotto. Scorri la striscia per fare zapping; OK va a schermo intero.</translation>
    </message>
    <message>
        <source>A movie or episode pauses when the tab or window is hidden or the app goes to the background, and carries on when you come back. One you paused yourself stays paused.</source>
        <translation>Un film o un episodio va in pausa quando la scheda o la finestra viene nascosta o l&apos;app passa in background, e riprende quando torni. Se l&apos;hai messo in pausa tu, resta in pausa.</translation>
    </message>
    <message>
        <source>A playlist address. Links that contain a username and password work too.</source>
        <translation>L&apos;indirizzo di una playlist. Vanno bene anche i link che contengono nome utente e password.</translation>
    </message>
    <message>
        <source>A poster wall. The focused title gets a details panel; navigation is one pill.</source>
        <translation>Un muro di locandine. Il titolo selezionato ha un pannello di dettagli; la navigazione è una sola pillola.</translation>
    </message>
    <message>
        <source>A prompt. Type to find channels, movies and series as you type, or start with a slash for a command. Plain and fast.</source>
        <translation>Un prompt. Scrivi e trovi canali, film e serie mentre digiti, oppure inizia con una barra per un comando. Semplice e veloce.</translation>
    </message>
    <message>
        <source>A to Z</source>
        <translation>Dalla A alla Z</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Accent color</source>
        <translation>Colore d&apos;accento</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Add &quot;{name}&quot; to</source>
        <translation>Aggiungi &quot;{name}&quot; a</translation>
    </message>
    <message>
        <source>Add a profile</source>
        <translation>Aggiungi un profilo</translation>
    </message>
    <message>
        <source>Add another source</source>
        <translation>Aggiungi un&apos;altra sorgente</translation>
    </message>
    <message>
        <source>Add anyway</source>
        <translation>Aggiungi comunque</translation>
    </message>
    <message>
        <source>Add custom</source>
        <translation>Aggiungi personalizzato</translation>
    </message>
    <message>
        <source>Add custom shader</source>
        <translation>Aggiungi shader personalizzato</translation>
    </message>
    <message>
        <source>Add free public channels</source>
        <translation>Aggiungi canali pubblici gratuiti</translation>
    </message>
    <message>
        <source>Add to a collection</source>
        <translation>Aggiungi a una raccolta</translation>
    </message>
    <message>
        <source>Add to My List</source>
        <translation>Aggiungi a La mia lista</translation>
    </message>
    <message>
        <source>Add to My list</source>
        <translation>Aggiungi a La mia lista</translation>
    </message>
    <message>
        <source>Add your OpenSubtitles API key under Settings &gt; Network first.</source>
        <translation>Prima aggiungi la tua chiave API di OpenSubtitles in Impostazioni &gt; Rete.</translation>
    </message>
    <message>
        <source>Add your OpenSubtitles API key under Settings &gt; Playback first.</source>
        <translation>Prima aggiungi la tua chiave API di OpenSubtitles in Impostazioni &gt; Riproduzione.</translation>
    </message>
    <message>
        <source>Added to My list</source>
        <translation>Aggiunto a La mia lista</translation>
    </message>
    <message>
        <source>Age rating</source>
        <translation>Classificazione per età</translation>
    </message>
    <message>
        <source>ALL</source>
        <translation>TUTTI</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>All done for today</source>
        <translation>Per oggi è tutto</translation>
    </message>
    <message>
        <source>All favourites are removed.</source>
        <translation>Tutti i preferiti vengono rimossi.</translation>
    </message>
    <message>
        <source>All sport</source>
        <translation>Tutto lo sport</translation>
    </message>
    <message>
        <source>Alphabetical channels, movies, series and categories instead of the provider&apos;s order</source>
        <translation>Canali, film, serie e categorie in ordine alfabetico invece che nell&apos;ordine del provider</translation>
    </message>
    <message>
        <source>Already live</source>
        <translation>Già in diretta</translation>
    </message>
    <message>
        <source>Also show this source in the library</source>
        <translation>Mostra questa sorgente anche nella libreria</translation>
    </message>
    <message>
        <source>An evening planner. One timeline of what is on now, what starts later, what you are halfway through and what you saved.</source>
        <translation>Un planner della serata. Una sola timeline con ciò che va in onda ora, ciò che inizia più tardi, ciò che hai lasciato a metà e ciò che hai salvato.</translation>
    </message>
    <message>
        <source>An Xtream login (server, username, password) or an M3U playlist link.</source>
        <translation>Un accesso Xtream (server, nome utente, password) o il link di una playlist M3U.</translation>
    </message>
    <message>
        <source>Android asks you to allow Velmora to install apps, once. Turn on &quot;Allow from this source&quot; on the next screen, press Back to return here, then tap Continue.</source>
        <translation>Android ti chiede una sola volta di consentire a Velmora di installare app. Attiva &quot;Consenti da questa fonte&quot; nella schermata successiva, premi Indietro per tornare qui, poi tocca Continua.</translation>
    </message>
    <message>
        <source>Android TV and Google TV: shows the films and episodes you are partway through as a row on the TV home screen, so one press picks up where you stopped. Other devices ignore this.</source>
        <translation>Android TV e Google TV: mostra i film e gli episodi lasciati a metà come una fila nella schermata Home della TV, così con un solo tasto riprendi da dove eri rimasto. Gli altri dispositivi lo ignorano.</translation>
    </message>
    <message>
        <source>Anime</source>
        <translation>Anime</translation>
    </message>
    <message>
        <source>anime</source>
        <translation>anime</translation>
    </message>
    <message>
        <source>Anime page</source>
        <translation>Pagina anime</translation>
    </message>
    <message>
        <source>Another device emptied My List, so this one kept it.</source>
        <translation>Un altro dispositivo ha svuotato La mia lista, quindi questo l&apos;ha conservata.</translation>
    </message>
    <message>
        <source>The sync server no longer held what this device had synced, so this device kept its data and sent it back.</source>
        <translation>Il server di sincronizzazione non aveva più ciò che questo dispositivo aveva sincronizzato, quindi questo dispositivo ha conservato i suoi dati e li ha inviati di nuovo.</translation>
    </message>
    <message>
        <source>The sync server&apos;s answer would have removed all your sources and profiles, so this device kept them.</source>
        <translation>Il server di sincronizzazione avrebbe rimosso tutte le tue sorgenti e i tuoi profili, quindi questo dispositivo li ha conservati.</translation>
    </message>
    <message>
        <source>The sync server&apos;s answer would have removed all your sources, so this device kept them.</source>
        <translation>Il server di sincronizzazione avrebbe rimosso tutte le tue sorgenti, quindi questo dispositivo le ha conservate.</translation>
    </message>
    <message>
        <source>The sync server&apos;s answer would have removed all your profiles, so this device kept them.</source>
        <translation>Il server di sincronizzazione avrebbe rimosso tutti i tuoi profili, quindi questo dispositivo li ha conservati.</translation>
    </message>
    <message>
        <source>Too many wrong PINs were sent, so this pairing is locked. Start again for a new code.</source>
        <translation>Sono stati inviati troppi PIN errati, quindi questo abbinamento è bloccato. Ricomincia per avere un nuovo codice.</translation>
    </message>
    <message>
        <source>Any category</source>
        <translation>Qualsiasi categoria</translation>
    </message>
    <message>
        <source>Any rating</source>
        <translation>Qualsiasi voto</translation>
    </message>
    <message>
        <source>API key</source>
        <translation>Chiave API</translation>
    </message>
    <message>
        <source>App icon</source>
        <translation>Icona dell&apos;app</translation>
    </message>
    <message>
        <source>App language</source>
        <translation>Lingua dell&apos;app</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Aspetto</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Aprile</translation>
    </message>
    <message>
        <source>ARCHIVE</source>
        <translation>ARCHIVIO</translation>
    </message>
    <message>
        <source>As in Settings</source>
        <translation>Come nelle Impostazioni</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>Almeno 8 caratteri</translation>
    </message>
    <message>
        <source>AUDIO</source>
        <translation>AUDIO</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Audio &amp; subtitles</source>
        <translation>Audio e sottotitoli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Auto shows it in the menus when your library has anime. On always shows it, Off hides it.</source>
        <translation>Auto lo mostra nei menu quando la libreria contiene anime. Se attivo è sempre visibile, se disattivo è nascosto.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Back to defaults. Sources, My List and history are kept.</source>
        <translation>Torna ai valori predefiniti. Sorgenti, La mia lista e cronologia restano.</translation>
    </message>
    <message>
        <source>Back to live</source>
        <translation>Torna alla diretta</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Sfondo</translation>
    </message>
    <message>
        <source>Background box</source>
        <translation>Riquadro di sfondo</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Backup, history, reset</source>
        <translation>Backup, cronologia, ripristino</translation>
    </message>
    <message>
        <source>Bento</source>
        <translation>Bento</translation>
    </message>
    <message>
        <source>Best match</source>
        <translation>Più pertinenti</translation>
    </message>
    <message>
        <source>Big type and almost no posters. A list of words that opens what is inside. Light to run.</source>
        <translation>Caratteri grandi e quasi nessuna locandina. Un elenco di parole che apre ciò che contiene. Leggero da far girare.</translation>
    </message>
    <message>
        <source>Bigger posters show fewer per row</source>
        <translation>Locandine più grandi, meno per riga</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Nero</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Grassetto</translation>
    </message>
    <message>
        <source>Bring your own provider</source>
        <translation>Porta il tuo provider</translation>
    </message>
    <message>
        <source>Bring your own provider. We just play it.</source>
        <translation>Porta il tuo provider. Noi lo riproduciamo e basta.</translation>
    </message>
    <message>
        <source>Browse free public channels</source>
        <translation>Sfoglia i canali pubblici gratuiti</translation>
    </message>
    <message>
        <source>Browse public lists by category, country or language and add as many as you like</source>
        <translation>Sfoglia le liste pubbliche per categoria, paese o lingua e aggiungine quante vuoi</translation>
    </message>
    <message>
        <source>Browse series</source>
        <translation>Sfoglia le serie</translation>
    </message>
    <message>
        <source>Browser playback</source>
        <translation>Riproduzione nel browser</translation>
    </message>
    <message>
        <source>Browsers do not allow changing this.</source>
        <translation>I browser non permettono di cambiarlo.</translation>
    </message>
    <message>
        <source>Browsing</source>
        <translation>Navigazione</translation>
    </message>
    <message>
        <source>Built around channels and what is on now.</source>
        <translation>Pensati per i canali e per ciò che va in onda ora.</translation>
    </message>
    <message>
        <source>Cable Box</source>
        <translation>Cable Box</translation>
    </message>
    <message>
        <source>Cable Box and Mosaic play their channels right on the home screen. Turn this off if your device stutters.</source>
        <translation>Cable Box e Mosaic riproducono i loro canali direttamente nella schermata Home. Disattivalo se il dispositivo scatta.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Cast</source>
        <translation>Trasmetti</translation>
    </message>
    <message>
        <source>Cast to TV</source>
        <translation>Trasmetti alla TV</translation>
    </message>
    <message>
        <source>Cast: {names}</source>
        <translation>Cast: {names}</translation>
    </message>
    <message>
        <source>Casting to {name}</source>
        <translation>Trasmissione su {name}</translation>
    </message>
    <message>
        <source>Casting. Playing here is paused.</source>
        <translation>Trasmissione in corso. La riproduzione qui è in pausa.</translation>
    </message>
    <message>
        <source>Catch-up</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categorie</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoria</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambia</translation>
    </message>
    <message>
        <source>Change anything later</source>
        <translation>Puoi cambiare tutto in seguito</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Cambia password</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>Cambia PIN</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canale</translation>
    </message>
    <message>
        <source>Channel check</source>
        <translation>Controllo dei canali</translation>
    </message>
    <message>
        <source>Channel details</source>
        <translation>Dettagli del canale</translation>
    </message>
    <message>
        <source>Channel name or number</source>
        <translation>Nome o numero del canale</translation>
    </message>
    <message>
        <source>Channel options</source>
        <translation>Opzioni del canale</translation>
    </message>
    <message>
        <source>Channel-first. Categories, a numbered channel list with what is on now, and a details pane.</source>
        <translation>Prima i canali. Categorie, un elenco numerato di canali con ciò che va in onda ora e un pannello di dettagli.</translation>
    </message>
    <message>
        <source>CHANNELS</source>
        <translation>CANALI</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canali</translation>
    </message>
    <message>
        <source>Channels you renamed, hid or pinned to the top. Undo any of them here.</source>
        <translation>Canali che hai rinominato, nascosto o fissato in cima. Qui puoi annullare qualsiasi modifica.</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Capitoli</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>Antracite</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Cerca aggiornamenti</translation>
    </message>
    <message>
        <source>Check live channels</source>
        <translation>Controlla i canali in diretta</translation>
    </message>
    <message>
        <source>Check the Lumbra address in Settings &gt; Appearance.</source>
        <translation>Controlla l&apos;indirizzo di Lumbra in Impostazioni &gt; Aspetto.</translation>
    </message>
    <message>
        <source>Check your connection, then try again.</source>
        <translation>Controlla la connessione, poi riprova.</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Controllo...</translation>
    </message>
    <message>
        <source>Checking… {done} of {total}</source>
        <translation>Controllo… {done} di {total}</translation>
    </message>
    <message>
        <source>Checks DNS, IPv4 and IPv6 and an HTTP request to your provider. No logins are shown.</source>
        <translation>Controlla DNS, IPv4 e IPv6 e una richiesta HTTP al provider. Nessun dato di accesso viene mostrato.</translation>
    </message>
    <message>
        <source>Choose a new PIN</source>
        <translation>Scegli un nuovo PIN</translation>
    </message>
    <message>
        <source>Choose how Velmora is laid out. The colors change right away.</source>
        <translation>Scegli come è organizzato Velmora. I colori cambiano subito.</translation>
    </message>
    <message>
        <source>Cinematic. One big feature on Home, a slim icon rail, rows of posters.</source>
        <translation>Cinematografico. Un grande titolo in evidenza nella Home, una sottile barra di icone, file di locandine.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Clear &quot;continue watching&quot;</source>
        <translation>Svuota &quot;continua a guardare&quot;</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Cancella tutto</translation>
    </message>
    <message>
        <source>Clear filters</source>
        <translation>Rimuovi filtri</translation>
    </message>
    <message>
        <source>Clear image cache</source>
        <translation>Svuota la cache delle immagini</translation>
    </message>
    <message>
        <source>Clear My List</source>
        <translation>Svuota La mia lista</translation>
    </message>
    <message>
        <source>Clear saved library</source>
        <translation>Cancella la libreria salvata</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Close mini player</source>
        <translation>Chiudi il mini player</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Raccolta</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Raccolte</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Colori</translation>
    </message>
    <message>
        <source>Coming up</source>
        <translation>In arrivo</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>Compatto</translation>
    </message>
    <message>
        <source>Confirm the install on the screen Android shows. Velmora reopens when it is done.</source>
        <translation>Conferma l&apos;installazione nella schermata che mostra Android. Velmora si riapre al termine.</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message>
        <source>Connect my provider</source>
        <translation>Collega il mio provider</translation>
    </message>
    <message>
        <source>Connect your provider</source>
        <translation>Collega il tuo provider</translation>
    </message>
    <message>
        <source>Connection test</source>
        <translation>Test di connessione</translation>
    </message>
    <message>
        <source>Connection to {host}</source>
        <translation>Connessione a {host}</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>Container</source>
        <translation>Container</translation>
    </message>
    <message>
        <source>CONTINUE</source>
        <translation>CONTINUA</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>CONTINUE WATCHING</source>
        <translation>CONTINUA A GUARDARE</translation>
    </message>
    <message>
        <source>Continue watching</source>
        <translation>Continua a guardare</translation>
    </message>
    <message>
        <source>Continue watching on the home screen</source>
        <translation>Continua a guardare nella schermata Home</translation>
    </message>
    <message>
        <source>Control Room</source>
        <translation>Control Room</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Controlli</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiato</translation>
    </message>
    <message>
        <source>COPY</source>
        <translation>COPIA</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Copy backup to clipboard</source>
        <translation>Copia il backup negli appunti</translation>
    </message>
    <message>
        <source>Copy diagnostics</source>
        <translation>Copia diagnostica</translation>
    </message>
    <message>
        <source>Copy log</source>
        <translation>Copia log</translation>
    </message>
    <message>
        <source>Could not load TMDB.</source>
        <translation>Impossibile caricare TMDB.</translation>
    </message>
    <message>
        <source>Could not start the mini player.</source>
        <translation>Impossibile avviare il mini player.</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Paesi</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Paese</translation>
    </message>
    <message>
        <source>COUNTRY (PICK AS MANY AS YOU LIKE)</source>
        <translation>PAESE (SCEGLINE QUANTI VUOI)</translation>
    </message>
    <message>
        <source>Create account</source>
        <translation>Crea account</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Crea un account</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Creata da</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Password attuale</translation>
    </message>
    <message>
        <source>Current PIN</source>
        <translation>PIN attuale</translation>
    </message>
    <message>
        <source>Current source</source>
        <translation>Sorgente attuale</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizzato</translation>
    </message>
    <message>
        <source>Custom shader</source>
        <translation>Shader personalizzato</translation>
    </message>
    <message>
        <source>Custom User-Agent</source>
        <translation>User-Agent personalizzato</translation>
    </message>
    <message>
        <source>Data &amp; backup</source>
        <translation>Dati e backup</translation>
    </message>
    <message>
        <source>DAY</source>
        <translation>GIORNO</translation>
    </message>
    <message>
        <source>Daylight</source>
        <translation>Daylight</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dicembre</translation>
    </message>
    <message>
        <source>Decide for me</source>
        <translation>Decidi tu per me</translation>
    </message>
    <message>
        <source>Deck</source>
        <translation>Deck</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>Decoder</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Default movie speed</source>
        <translation>Velocità predefinita dei film</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Delete &quot;{name}&quot;?</source>
        <translation>Eliminare &quot;{name}&quot;?</translation>
    </message>
    <message>
        <source>Delete the account</source>
        <translation>Elimina l&apos;account</translation>
    </message>
    <message>
        <source>Delete the account?</source>
        <translation>Eliminare l&apos;account?</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Dettagli</translation>
    </message>
    <message>
        <source>Device language</source>
        <translation>Lingua del dispositivo</translation>
    </message>
    <message>
        <source>Directed by</source>
        <translation>Regia di</translation>
    </message>
    <message>
        <source>Director</source>
        <translation>Regia</translation>
    </message>
    <message>
        <source>Discover</source>
        <translation>Scopri</translation>
    </message>
    <message>
        <source>Discover needs a TMDB key. Add yours in Settings &gt; Network &amp; metadata.</source>
        <translation>Scopri richiede una chiave TMDB. Aggiungi la tua in Impostazioni &gt; Rete e metadati.</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ignora</translation>
    </message>
    <message>
        <source>Distance from bottom</source>
        <translation>Distanza dal basso</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Downloading {version}</source>
        <translation>Download di {version}</translation>
    </message>
    <message>
        <source>Drifting posters when nothing has been pressed for a while and nothing is playing. Auto is 10 minutes on a TV and off elsewhere.</source>
        <translation>Locandine che scorrono quando per un po&apos; non si preme nulla e non c&apos;è niente in riproduzione. Auto vale 10 minuti su una TV ed è disattivato altrove.</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>e.g. MyPlayer/1.0</source>
        <translation>es. MyPlayer/1.0</translation>
    </message>
    <message>
        <source>Each profile keeps its own My List, history and resume positions</source>
        <translation>Ogni profilo ha la sua La mia lista, la sua cronologia e i suoi punti di ripresa</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Edited channels</source>
        <translation>Canali modificati</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Vuoto</translation>
    </message>
    <message>
        <source>Enabled shaders run top to bottom. Drag to change the order. Changes apply to the next video and live in the player&apos;s Shaders menu.</source>
        <translation>Gli shader attivi vengono eseguiti dall&apos;alto verso il basso. Trascina per cambiare l&apos;ordine. Le modifiche valgono dal prossimo video e si trovano nel menu Shader del player.</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglese</translation>
    </message>
    <message>
        <source>Another source is already saved as %1. Choose another name.</source>
        <translation>Un&apos;altra sorgente è già salvata come %1. Scegli un altro nome.</translation>
    </message>
    <message>
        <source>Enter a server address first.</source>
        <translation>Prima inserisci l&apos;indirizzo di un server.</translation>
    </message>
    <message>
        <source>Enter it again</source>
        <translation>Inseriscilo di nuovo</translation>
    </message>
    <message>
        <source>Enter PIN</source>
        <translation>Inserisci il PIN</translation>
    </message>
    <message>
        <source>Enter the PIN  </source>
        <translation>Inserisci il PIN  </translation>
    </message>
    <message>
        <source>Episodes</source>
        <translation>Episodi</translation>
    </message>
    <message>
        <source>Every option on these pages returns to its default.</source>
        <translation>Tutte le opzioni di queste pagine tornano al valore predefinito.</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Per tutti i giorni</translation>
    </message>
    <message>
        <source>Everything here lives in Settings. Skip setup if you like.</source>
        <translation>Tutto questo si trova anche nelle Impostazioni. Se vuoi, salta la configurazione.</translation>
    </message>
    <message>
        <source>EXPERIMENTAL</source>
        <translation>SPERIMENTALE</translation>
    </message>
    <message>
        <source>Extra large</source>
        <translation>Molto grande</translation>
    </message>
    <message>
        <source>Facts</source>
        <translation>Scheda</translation>
    </message>
    <message>
        <source>Faster channel start</source>
        <translation>Avvio più rapido dei canali</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Preferiti</translation>
    </message>
    <message>
        <source>Featured</source>
        <translation>In evidenza</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Febbraio</translation>
    </message>
    <message>
        <source>Fetch channels, movies and series again</source>
        <translation>Scarica di nuovo canali, film e serie</translation>
    </message>
    <message>
        <source>Few things on screen, easy to learn.</source>
        <translation>Poche cose sullo schermo, facile da imparare.</translation>
    </message>
    <message>
        <source>Fill in missing posters</source>
        <translation>Completa le locandine mancanti</translation>
    </message>
    <message>
        <source>Fill in your login and tap Send to TV.</source>
        <translation>Inserisci i dati di accesso e tocca Send to TV.</translation>
    </message>
    <message>
        <source>Fill the screen</source>
        <translation>Riempi lo schermo</translation>
    </message>
    <message>
        <source>Filter channels</source>
        <translation>Filtra canali</translation>
    </message>
    <message>
        <source>Filter {noun}</source>
        <translation>Filtra {noun}</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtri</translation>
    </message>
    <message>
        <source>Filters, sorting, clock</source>
        <translation>Filtri, ordinamento, orologio</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Trova</translation>
    </message>
    <message>
        <source>Find movies and shows to watch. It opens in your browser on this device.</source>
        <translation>Trova film e serie da guardare. Si apre nel browser di questo dispositivo.</translation>
    </message>
    <message>
        <source>find something, or type /</source>
        <translation>cerca qualcosa o scrivi /</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>Foresta</translation>
    </message>
    <message>
        <source>Forget check results</source>
        <translation>Dimentica i risultati del controllo</translation>
    </message>
    <message>
        <source>Forget my skips</source>
        <translation>Dimentica quello che ho saltato</translation>
    </message>
    <message>
        <source>Forget resume positions</source>
        <translation>Dimentica i punti di ripresa</translation>
    </message>
    <message>
        <source>Four channel tiles at once with the sound on one of them. Made for sport and news days.</source>
        <translation>Quattro canali insieme con l&apos;audio su uno di essi. Pensato per le giornate di sport e di notizie.</translation>
    </message>
    <message>
        <source>Four digits. It guards Kids profiles and locked profiles.</source>
        <translation>Quattro cifre. Protegge i profili Bambini e i profili bloccati.</translation>
    </message>
    <message>
        <source>Four digits. Locks Settings while a Kids profile is in use</source>
        <translation>Quattro cifre. Blocca le Impostazioni mentre è in uso un profilo Bambini</translation>
    </message>
    <message>
        <source>Free public channels</source>
        <translation>Canali pubblici gratuiti</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Francese</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Ven</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Venerdì</translation>
    </message>
    <message>
        <source>Friday movie night</source>
        <translation>Film del venerdì sera</translation>
    </message>
    <message>
        <source>From the beginning</source>
        <translation>Dall&apos;inizio</translation>
    </message>
    <message>
        <source>From the start</source>
        <translation>Dall&apos;inizio</translation>
    </message>
    <message>
        <source>Frosted panels floating over a soft colored backdrop, with a small dock at the bottom.</source>
        <translation>Pannelli smerigliati che fluttuano su uno sfondo dai colori tenui, con un piccolo dock in basso.</translation>
    </message>
    <message>
        <source>Full details</source>
        <translation>Tutti i dettagli</translation>
    </message>
    <message>
        <source>Full HD</source>
        <translation>Full HD</translation>
    </message>
    <message>
        <source>Full player</source>
        <translation>Player completo</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Generale</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genere</translation>
    </message>
    <message>
        <source>Genres</source>
        <translation>Generi</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Tedesco</translation>
    </message>
    <message>
        <source>Get a free TMDB key</source>
        <translation>Ottieni una chiave TMDB gratuita</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Glass</translation>
    </message>
    <message>
        <source>Globe</source>
        <translation>Globe</translation>
    </message>
    <message>
        <source>Go back to {name}</source>
        <translation>Torna a {name}</translation>
    </message>
    <message>
        <source>Good afternoon</source>
        <translation>Buon pomeriggio</translation>
    </message>
    <message>
        <source>Good evening</source>
        <translation>Buonasera</translation>
    </message>
    <message>
        <source>Good morning</source>
        <translation>Buongiorno</translation>
    </message>
    <message>
        <source>Good night</source>
        <translation>Buonanotte</translation>
    </message>
    <message>
        <source>Grown-ups</source>
        <translation>Adulti</translation>
    </message>
    <message>
        <source>Grown-ups only</source>
        <translation>Solo adulti</translation>
    </message>
    <message>
        <source>GUIDE</source>
        <translation>GUIDA</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>Guide failed: {error}</source>
        <translation>Errore della guida: {error}</translation>
    </message>
    <message>
        <source>Guide id</source>
        <translation>ID della guida</translation>
    </message>
    <message>
        <source>Handing the update to Android…</source>
        <translation>Passaggio dell&apos;aggiornamento ad Android…</translation>
    </message>
    <message>
        <source>Hardware (recommended)</source>
        <translation>Hardware (consigliato)</translation>
    </message>
    <message>
        <source>Hardware is faster and cooler. Use Software if playback crashes or the picture glitches</source>
        <translation>Hardware è più veloce e scalda meno. Usa Software se la riproduzione si blocca o l&apos;immagine ha difetti</translation>
    </message>
    <message>
        <source>Hardware surface is smoothest for movies on Fire TV and Android TV, but cannot draw embedded subtitles or shaders. Compatible goes through the GPU. Automatic uses the surface on TVs</source>
        <translation>La superficie hardware è la più fluida per i film su Fire TV e Android TV, ma non può disegnare sottotitoli incorporati né shader. Compatible passa per la GPU. Automatico usa la superficie sulle TV</translation>
    </message>
    <message>
        <source>Hide adult categories</source>
        <translation>Nascondi le categorie per adulti</translation>
    </message>
    <message>
        <source>Hide controls after</source>
        <translation>Nascondi i controlli dopo</translation>
    </message>
    <message>
        <source>Hide offline channels</source>
        <translation>Nascondi i canali offline</translation>
    </message>
    <message>
        <source>Hide player</source>
        <translation>Nascondi il player</translation>
    </message>
    <message>
        <source>Hide this channel</source>
        <translation>Nascondi questo canale</translation>
    </message>
    <message>
        <source>Hides categories named adult, XXX or 18+ everywhere. A convenience filter, not a parental lock.</source>
        <translation>Nasconde ovunque le categorie chiamate adult, XXX o 18+. È un filtro di comodo, non un parental control.</translation>
    </message>
    <message>
        <source>Higher means fewer stalls on weak connections but slower channel start</source>
        <translation>Più alto significa meno interruzioni sulle connessioni deboli ma avvio dei canali più lento</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Cronologia</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Home is a board of flat colored tiles: continue, live now, a guide strip, your list and search.</source>
        <translation>La Home è una bacheca di riquadri colorati piatti: continua, in diretta ora, una striscia della guida, la tua lista e la ricerca.</translation>
    </message>
    <message>
        <source>Home is one sentence you fill in: &quot;Tonight I feel like a movie that is funny, under 2 hours.&quot; Matching titles appear underneath.</source>
        <translation>La Home è una frase da completare: &quot;Stasera ho voglia di un film divertente, sotto le 2 ore.&quot; I titoli adatti compaiono sotto.</translation>
    </message>
    <message>
        <source>How long before a programme starts</source>
        <translation>Quanto prima dell&apos;inizio di un programma</translation>
    </message>
    <message>
        <source>How much fits on the TV</source>
        <translation>Quanto entra sullo schermo della TV</translation>
    </message>
    <message>
        <source>How much fits on the TV screen. Smaller sizes show more; use Larger if text is hard to read from the couch. Applies in TV mode</source>
        <translation>Quanto entra sullo schermo della TV. Le dimensioni più piccole mostrano di più; usa Più grande se dal divano il testo si legge a fatica. Vale in modalità TV</translation>
    </message>
    <message>
        <source>How video fills the screen. The player button changes it for the video you are watching.</source>
        <translation>Come il video riempie lo schermo. Il pulsante del player lo cambia per il video che stai guardando.</translation>
    </message>
    <message>
        <source>Hub</source>
        <translation>Hub</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Tonalità</translation>
    </message>
    <message>
        <source>I feel like a</source>
        <translation>Ho voglia di</translation>
    </message>
    <message>
        <source>If one does not arrive, check that notifications are allowed for Velmora in the system settings.</source>
        <translation>Se non ne arriva nessuno, controlla che le notifiche di Velmora siano consentite nelle impostazioni di sistema.</translation>
    </message>
    <message>
        <source>In a collection</source>
        <translation>In una raccolta</translation>
    </message>
    <message>
        <source>In My List</source>
        <translation>In La mia lista</translation>
    </message>
    <message>
        <source>In My list</source>
        <translation>In La mia lista</translation>
    </message>
    <message>
        <source>In your library</source>
        <translation>Nella tua libreria</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Installing. Velmora closes and opens again by itself.</source>
        <translation>Installazione in corso. Velmora si chiude e si riapre da solo.</translation>
    </message>
    <message>
        <source>It is bedtime. See you tomorrow!</source>
        <translation>È ora di andare a letto. A domani!</translation>
    </message>
    <message>
        <source>Its My List, history and resume positions are deleted from this device.</source>
        <translation>La sua La mia lista, la cronologia e i punti di ripresa vengono eliminati da questo dispositivo.</translation>
    </message>
    <message>
        <source>Its own layout, text size, languages, subtitles and filters</source>
        <translation>Layout, dimensione del testo, lingue, sottotitoli e filtri propri</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Gennaio</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Luglio</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Giugno</translation>
    </message>
    <message>
        <source>just now</source>
        <translation>proprio ora</translation>
    </message>
    <message>
        <source>Keep watching</source>
        <translation>Continua a guardare</translation>
    </message>
    <message>
        <source>Keep watching: {name}</source>
        <translation>Continua a guardare: {name}</translation>
    </message>
    <message>
        <source>Keep your devices in step, with your own server</source>
        <translation>Tieni allineati i tuoi dispositivi, con il tuo server</translation>
    </message>
    <message>
        <source>Keep your settings, My List, resume positions, profiles and saved sources the same on all your devices. This needs a Velmora sync server of your own (the server folder of the project has one that runs with Docker). Provider passwords and the playlist links that carry one never leave this device: enter them once on each device.</source>
        <translation>Mantieni uguali su tutti i tuoi dispositivi impostazioni, La mia lista, punti di ripresa, profili e sorgenti salvate. Serve un tuo server di sincronizzazione Velmora (la cartella server del progetto ne contiene uno che gira con Docker). Le password del provider e i link delle playlist che ne contengono una non lasciano mai questo dispositivo: inseriscile una volta su ogni dispositivo.</translation>
    </message>
    <message>
        <source>Key saved on this device. Not included in backups.</source>
        <translation>Chiave salvata su questo dispositivo. Non inclusa nei backup.</translation>
    </message>
    <message>
        <source>Kids</source>
        <translation>Bambini</translation>
    </message>
    <message>
        <source>Kids profile</source>
        <translation>Profilo Bambini</translation>
    </message>
    <message>
        <source>Kids profiles stay, but nothing is locked any more</source>
        <translation>I profili Bambini restano, ma non è più bloccato nulla</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>LANGUAGE (PICK AS MANY AS YOU LIKE)</source>
        <translation>LINGUA (SCEGLINE QUANTE VUOI)</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Lingue</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Più grande</translation>
    </message>
    <message>
        <source>Larger text is easier to read from the couch</source>
        <translation>Un testo più grande si legge meglio dal divano</translation>
    </message>
    <message>
        <source>Last channel</source>
        <translation>Ultimo canale</translation>
    </message>
    <message>
        <source>Last check</source>
        <translation>Ultimo controllo</translation>
    </message>
    <message>
        <source>Last recorded:</source>
        <translation>Ultima registrazione:</translation>
    </message>
    <message>
        <source>Last step: add your provider. Have one of these ready:</source>
        <translation>Ultimo passo: aggiungi il tuo provider. Tieni pronto uno di questi:</translation>
    </message>
    <message>
        <source>Last synced {when}</source>
        <translation>Ultima sincronizzazione: {when}</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Più tardi</translation>
    </message>
    <message>
        <source>Latest episode aired</source>
        <translation>Ultimo episodio trasmesso</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Layout, text, language, subtitle and filter changes apply to {name} only.</source>
        <translation>Le modifiche a layout, testo, lingua, sottotitoli e filtri valgono solo per {name}.</translation>
    </message>
    <message>
        <source>Layout, TV size, playback, sources and more.</source>
        <translation>Layout, dimensioni in TV, riproduzione, sorgenti e altro.</translation>
    </message>
    <message>
        <source>Leave empty for the project&apos;s own. It must start with https://.</source>
        <translation>Lascia vuoto per usare quello del progetto. Deve iniziare con https://.</translation>
    </message>
    <message>
        <source>Leaving a Kids profile needs the PIN.</source>
        <translation>Per uscire da un profilo Bambini serve il PIN.</translation>
    </message>
    <message>
        <source>Left / Right arrows and the skip buttons</source>
        <translation>Frecce sinistra / destra e pulsanti di salto</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Libreria</translation>
    </message>
    <message>
        <source>Library &amp; guide</source>
        <translation>Libreria e guida</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>In ascolto…</translation>
    </message>
    <message>
        <source>Lists you name, like &quot;Friday movie night&quot;. Add to one from a movie or series page.</source>
        <translation>Liste a cui dai un nome, come &quot;Film del venerdì sera&quot;. Aggiungi titoli dalla pagina di un film o di una serie.</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>DIRETTA</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Diretta</translation>
    </message>
    <message>
        <source>Live now</source>
        <translation>In diretta ora</translation>
    </message>
    <message>
        <source>Live pictures</source>
        <translation>Immagini in diretta</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>TV in diretta</translation>
    </message>
    <message>
        <source>Live TV by country. A dotted world map with a pin on every country that has channels; pick one to see its channels.</source>
        <translation>TV in diretta per paese. Una mappa del mondo a puntini con un segnaposto su ogni paese che ha canali; scegline uno per vederne i canali.</translation>
    </message>
    <message>
        <source>Loading episodes…</source>
        <translation>Caricamento episodi…</translation>
    </message>
    <message>
        <source>Loading guide…</source>
        <translation>Caricamento della guida…</translation>
    </message>
    <message>
        <source>Loading the TV guide...</source>
        <translation>Caricamento della guida TV...</translation>
    </message>
    <message>
        <source>Loading your library…</source>
        <translation>Caricamento della libreria…</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Caricamento…</translation>
    </message>
    <message>
        <source>Looking for devices...</source>
        <translation>Ricerca dei dispositivi...</translation>
    </message>
    <message>
        <source>Looks at less of a live stream before showing it, so channels come up sooner. If a channel ever has no picture or sound, turn this off</source>
        <translation>Analizza una parte più breve del flusso in diretta prima di mostrarlo, così i canali partono prima. Se un canale resta senza immagine o audio, disattivalo</translation>
    </message>
    <message>
        <source>Looks for a newer release on the Velmora website</source>
        <translation>Cerca una versione più recente sul sito di Velmora</translation>
    </message>
    <message>
        <source>Looks up a poster for movies and series your provider has none for, and remembers it.</source>
        <translation>Cerca una locandina per i film e le serie che il provider non ha, e la ricorda.</translation>
    </message>
    <message>
        <source>Lounge</source>
        <translation>Lounge</translation>
    </message>
    <message>
        <source>M3U</source>
        <translation>M3U</translation>
    </message>
    <message>
        <source>M3U link</source>
        <translation>Link M3U</translation>
    </message>
    <message>
        <source>M3U link (using the provider&apos;s Xtream API)</source>
        <translation>Link M3U (con l&apos;API Xtream del provider)</translation>
    </message>
    <message>
        <source>Made for a Kids profile. Big colored tiles, a keep-watching card, a bedtime timer and no menu. Grown-ups asks for the PIN.</source>
        <translation>Pensato per un profilo Bambini. Grandi riquadri colorati, una scheda per continuare a guardare, un timer della nanna e nessun menu. Adulti chiede il PIN.</translation>
    </message>
    <message>
        <source>Madlib</source>
        <translation>Madlib</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>Mark not watched</source>
        <translation>Segna come non visto</translation>
    </message>
    <message>
        <source>Mark season not watched</source>
        <translation>Segna la stagione come non vista</translation>
    </message>
    <message>
        <source>Mark season watched</source>
        <translation>Segna la stagione come vista</translation>
    </message>
    <message>
        <source>Mark watched</source>
        <translation>Segna come visto</translation>
    </message>
    <message>
        <source>Marquee</source>
        <translation>Marquee</translation>
    </message>
    <message>
        <source>MATCH</source>
        <translation>MATCH</translation>
    </message>
    <message>
        <source>MATCHDAY</source>
        <translation>GIORNATA</translation>
    </message>
    <message>
        <source>Matchday</source>
        <translation>Matchday</translation>
    </message>
    <message>
        <source>Matchday reads the TV guide, and this source has none. Add a guide in Settings to see the day&apos;s events.</source>
        <translation>Matchday legge la guida TV e questa sorgente non ne ha. Aggiungi una guida nelle Impostazioni per vedere gli eventi del giorno.</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Maggio</translation>
    </message>
    <message>
        <source>Merge duplicate channels</source>
        <translation>Unisci i canali duplicati</translation>
    </message>
    <message>
        <source>Merges into what you have now</source>
        <translation>Si unisce a ciò che hai ora</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Mezzanotte</translation>
    </message>
    <message>
        <source>Mini player</source>
        <translation>Mini player</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Lun</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lunedì</translation>
    </message>
    <message>
        <source>Lumbra address</source>
        <translation>Indirizzo di Lumbra</translation>
    </message>
    <message>
        <source>Lumbra did not load</source>
        <translation>Lumbra non si è caricato</translation>
    </message>
    <message>
        <source>Lumbra has no address</source>
        <translation>Lumbra non ha un indirizzo</translation>
    </message>
    <message>
        <source>Lumbra tab</source>
        <translation>Scheda Lumbra</translation>
    </message>
    <message>
        <source>Lumbra, for finding movies and shows to watch, in the menus. Not shown on a TV.</source>
        <translation>Lumbra, per trovare film e serie da guardare, nei menu. Non compare sulle TV.</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>More like this</source>
        <translation>Titoli simili</translation>
    </message>
    <message>
        <source>More playback options are in Settings &gt; Playback.</source>
        <translation>Altre opzioni di riproduzione sono in Impostazioni &gt; Riproduzione.</translation>
    </message>
    <message>
        <source>Mosaic</source>
        <translation>Mosaic</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Sposta giù</translation>
    </message>
    <message>
        <source>Move down among the pinned</source>
        <translation>Sposta giù tra i fissati</translation>
    </message>
    <message>
        <source>Move earlier</source>
        <translation>Sposta prima</translation>
    </message>
    <message>
        <source>Move later</source>
        <translation>Sposta dopo</translation>
    </message>
    <message>
        <source>Move over the grid to see what is on.</source>
        <translation>Muoviti sulla griglia per vedere cosa va in onda.</translation>
    </message>
    <message>
        <source>Move to the top</source>
        <translation>Sposta in cima</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Sposta su</translation>
    </message>
    <message>
        <source>Move up among the pinned</source>
        <translation>Sposta su tra i fissati</translation>
    </message>
    <message>
        <source>Movie</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>Movie &amp; series details</source>
        <translation>Dettagli di film e serie</translation>
    </message>
    <message>
        <source>MOVIES</source>
        <translation>FILM</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>movies</source>
        <translation>film</translation>
    </message>
    <message>
        <source>Movies and episodes play in a page with the details and what to watch next beside the video. Off: straight to the full-screen player. Not used on a TV.</source>
        <translation>Film ed episodi vengono riprodotti in una pagina con i dettagli e cosa guardare dopo accanto al video. Disattivo: direttamente al player a schermo intero. Non usato sulle TV.</translation>
    </message>
    <message>
        <source>Movies and episodes will start from the beginning.</source>
        <translation>Film ed episodi ripartiranno dall&apos;inizio.</translation>
    </message>
    <message>
        <source>Movies and series from your library show up here, picked from what you watch and save.</source>
        <translation>Qui compaiono film e serie della tua libreria, scelti in base a ciò che guardi e salvi.</translation>
    </message>
    <message>
        <source>Movies and shows</source>
        <translation>Film e serie</translation>
    </message>
    <message>
        <source>mpv GLSL hook source</source>
        <translation>Sorgente dell&apos;hook GLSL di mpv</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Disattiva audio</translation>
    </message>
    <message>
        <source>MY LIST</source>
        <translation>LA MIA LISTA</translation>
    </message>
    <message>
        <source>My list</source>
        <translation>La mia lista</translation>
    </message>
    <message>
        <source>My lists</source>
        <translation>Le mie liste</translation>
    </message>
    <message>
        <source>My Provider</source>
        <translation>Il mio provider</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Needs PIN to open</source>
        <translation>Richiede il PIN per aprirsi</translation>
    </message>
    <message>
        <source>Needs the app. A browser cannot test other sites&apos; streams.</source>
        <translation>Richiede l&apos;app. Un browser non può testare i flussi di altri siti.</translation>
    </message>
    <message>
        <source>Needs the TMDB key above. Looks up a poster for movies and series your provider has none for.</source>
        <translation>Richiede la chiave TMDB qui sopra. Cerca una locandina per i film e le serie che il provider non ha.</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Rete</translation>
    </message>
    <message>
        <source>Network &amp; metadata</source>
        <translation>Rete e metadati</translation>
    </message>
    <message>
        <source>Network buffer</source>
        <translation>Buffer di rete</translation>
    </message>
    <message>
        <source>NEW</source>
        <translation>NUOVO</translation>
    </message>
    <message>
        <source>New collection</source>
        <translation>Nuova raccolta</translation>
    </message>
    <message>
        <source>New deck</source>
        <translation>Nuovo mazzo</translation>
    </message>
    <message>
        <source>New list</source>
        <translation>Nuova lista</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Nuova password</translation>
    </message>
    <message>
        <source>New profile</source>
        <translation>Nuovo profilo</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>DOPO</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Next channel</source>
        <translation>Canale successivo</translation>
    </message>
    <message>
        <source>Next episode</source>
        <translation>Episodio successivo</translation>
    </message>
    <message>
        <source>Next episode at the credits</source>
        <translation>Episodio successivo ai titoli di coda</translation>
    </message>
    <message>
        <source>Next episode in {n}</source>
        <translation>Episodio successivo tra {n}</translation>
    </message>
    <message>
        <source>Next {time}  {title}</source>
        <translation>Dopo {time}  {title}</translation>
    </message>
    <message>
        <source>   Next {time} {title}</source>
        <translation>   Dopo {time} {title}</translation>
    </message>
    <message>
        <source>No anime found</source>
        <translation>Nessun anime trovato</translation>
    </message>
    <message>
        <source>No anime matches the filters.</source>
        <translation>Nessun anime corrisponde ai filtri.</translation>
    </message>
    <message>
        <source>No cast listed. Add a TMDB key in Settings for photos and roles.</source>
        <translation>Nessun membro del cast. Aggiungi una chiave TMDB nelle Impostazioni per foto e ruoli.</translation>
    </message>
    <message>
        <source>No channel</source>
        <translation>Nessun canale</translation>
    </message>
    <message>
        <source>No channel has been changed. Press and hold a channel to rename it, hide it or pin it to the top.</source>
        <translation>Nessun canale è stato modificato. Tieni premuto un canale per rinominarlo, nasconderlo o fissarlo in cima.</translation>
    </message>
    <message>
        <source>No channels match the filter.</source>
        <translation>Nessun canale corrisponde al filtro.</translation>
    </message>
    <message>
        <source>No channels match the filters.</source>
        <translation>Nessun canale corrisponde ai filtri.</translation>
    </message>
    <message>
        <source>No children&apos;s categories were found in this source. A grown-up can pick another source or layout in Settings.</source>
        <translation>In questa sorgente non sono state trovate categorie per bambini. Un adulto può scegliere un&apos;altra sorgente o un altro layout nelle Impostazioni.</translation>
    </message>
    <message>
        <source>No content is included. Use services you are licensed to watch.</source>
        <translation>Non è incluso alcun contenuto. Usa servizi che hai il diritto di guardare.</translation>
    </message>
    <message>
        <source>No description from your provider yet.</source>
        <translation>Il provider non ha ancora fornito una descrizione.</translation>
    </message>
    <message>
        <source>No description from your provider.</source>
        <translation>Il provider non fornisce una descrizione.</translation>
    </message>
    <message>
        <source>No devices found</source>
        <translation>Nessun dispositivo trovato</translation>
    </message>
    <message>
        <source>No episodes listed by your provider.</source>
        <translation>Il provider non elenca alcun episodio.</translation>
    </message>
    <message>
        <source>No guide data</source>
        <translation>Nessun dato della guida</translation>
    </message>
    <message>
        <source>No guide data for this channel</source>
        <translation>Nessun dato della guida per questo canale</translation>
    </message>
    <message>
        <source>No guide data for this channel.</source>
        <translation>Nessun dato della guida per questo canale.</translation>
    </message>
    <message>
        <source>No guide for this channel.</source>
        <translation>Nessuna guida per questo canale.</translation>
    </message>
    <message>
        <source>No guide for this channel. Load a TV guide in Settings &gt; Source &amp; library.</source>
        <translation>Nessuna guida per questo canale. Carica una guida TV in Impostazioni &gt; Sorgente e libreria.</translation>
    </message>
    <message>
        <source>No guide yet</source>
        <translation>Ancora nessuna guida</translation>
    </message>
    <message>
        <source>No live channels</source>
        <translation>Nessun canale in diretta</translation>
    </message>
    <message>
        <source>No live channels in this source.</source>
        <translation>Questa sorgente non ha canali in diretta.</translation>
    </message>
    <message>
        <source>No live channels.</source>
        <translation>Nessun canale in diretta.</translation>
    </message>
    <message>
        <source>No other channels in this category.</source>
        <translation>Nessun altro canale in questa categoria.</translation>
    </message>
    <message>
        <source>No other copies of this channel in your library.</source>
        <translation>Nessun&apos;altra copia di questo canale nella tua libreria.</translation>
    </message>
    <message>
        <source>No past programmes in the guide yet</source>
        <translation>Ancora nessun programma passato nella guida</translation>
    </message>
    <message>
        <source>No previous channel yet</source>
        <translation>Ancora nessun canale precedente</translation>
    </message>
    <message>
        <source>No provider yet?</source>
        <translation>Non hai ancora un provider?</translation>
    </message>
    <message>
        <source>No reminders yet</source>
        <translation>Ancora nessun promemoria</translation>
    </message>
    <message>
        <source>No saved sources</source>
        <translation>Nessuna sorgente salvata</translation>
    </message>
    <message>
        <source>No sport found in today&apos;s guide.</source>
        <translation>Nessun evento sportivo nella guida di oggi.</translation>
    </message>
    <message>
        <source>No such channel</source>
        <translation>Canale inesistente</translation>
    </message>
    <message>
        <source>No titles match the filters.</source>
        <translation>Nessun titolo corrisponde ai filtri.</translation>
    </message>
    <message>
        <source>No typing on a TV</source>
        <translation>Niente digitazione sulla TV</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Not available in the browser.</source>
        <translation>Non disponibile nel browser.</translation>
    </message>
    <message>
        <source>Not available on web</source>
        <translation>Non disponibile sul web</translation>
    </message>
    <message>
        <source>Not for you? Go back to {name}</source>
        <translation>Non fa per te? Torna a {name}</translation>
    </message>
    <message>
        <source>Not in your library</source>
        <translation>Non è nella tua libreria</translation>
    </message>
    <message>
        <source>Not kept by the provider</source>
        <translation>Non conservato dal provider</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Non ora</translation>
    </message>
    <message>
        <source>Not synced yet</source>
        <translation>Non ancora sincronizzato</translation>
    </message>
    <message>
        <source>Not tonight</source>
        <translation>Stasera no</translation>
    </message>
    <message>
        <source>Not watched yet</source>
        <translation>Non ancora visto</translation>
    </message>
    <message>
        <source>Nothing earlier is saved for this channel</source>
        <translation>Per questo canale non c&apos;è nulla di precedente salvato</translation>
    </message>
    <message>
        <source>Nothing else in this category.</source>
        <translation>Nient&apos;altro in questa categoria.</translation>
    </message>
    <message>
        <source>Nothing has been played yet.</source>
        <translation>Non è ancora stato riprodotto nulla.</translation>
    </message>
    <message>
        <source>Nothing here yet.</source>
        <translation>Ancora niente qui.</translation>
    </message>
    <message>
        <source>Nothing here yet. Open a movie or series and choose Add to collection.</source>
        <translation>Ancora niente qui. Apri un film o una serie e scegli Aggiungi a una raccolta.</translation>
    </message>
    <message>
        <source>Nothing here yet. Press and hold a title, or choose My list on its page, to save it here.</source>
        <translation>Ancora niente qui. Tieni premuto un titolo, o scegli La mia lista nella sua pagina, per salvarlo qui.</translation>
    </message>
    <message>
        <source>Nothing matches. Loosen a word.</source>
        <translation>Nessun risultato. Togli qualche parola.</translation>
    </message>
    <message>
        <source>Nothing more is known about this one.</source>
        <translation>Non si sa altro su questo titolo.</translation>
    </message>
    <message>
        <source>Nothing saved yet</source>
        <translation>Ancora niente di salvato</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Nessuna selezione</translation>
    </message>
    <message>
        <source>Nothing started yet. Titles you watch show up here.</source>
        <translation>Non hai ancora iniziato nulla. Qui compaiono i titoli che guardi.</translation>
    </message>
    <message>
        <source>Nothing to cast yet</source>
        <translation>Ancora niente da trasmettere</translation>
    </message>
    <message>
        <source>Nothing to continue yet.</source>
        <translation>Ancora niente da continuare.</translation>
    </message>
    <message>
        <source>Nothing to pick from yet.</source>
        <translation>Ancora niente tra cui scegliere.</translation>
    </message>
    <message>
        <source>Notifications are on: a reminder arrives even when Velmora is closed.</source>
        <translation>Le notifiche sono attive: il promemoria arriva anche a Velmora chiuso.</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>NOW</source>
        <translation>ORA</translation>
    </message>
    <message>
        <source>Now and next</source>
        <translation>Ora e dopo</translation>
    </message>
    <message>
        <source>Now: {now}</source>
        <translation>Ora: {now}</translation>
    </message>
    <message>
        <source>Now: {now}   ·   Next: {next}</source>
        <translation>Ora: {now}   ·   Dopo: {next}</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Ottobre</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Disattivo</translation>
    </message>
    <message>
        <source>OFFLINE</source>
        <translation>OFFLINE</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Offline at the last check</source>
        <translation>Offline all&apos;ultimo controllo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>OK to go now</source>
        <translation>OK per andare subito</translation>
    </message>
    <message>
        <source>On now</source>
        <translation>In onda ora</translation>
    </message>
    <message>
        <source>On now, open the guide</source>
        <translation>In onda ora, apri la guida</translation>
    </message>
    <message>
        <source>On this device a reminder shows as a banner while Velmora is open.</source>
        <translation>Su questo dispositivo il promemoria compare come banner mentre Velmora è aperto.</translation>
    </message>
    <message>
        <source>On your own sync server; the first account is the owner</source>
        <translation>Sul tuo server di sincronizzazione; il primo account è il proprietario</translation>
    </message>
    <message>
        <source>On your phone (same Wi-Fi) scan the code or open
</source>
        <translation>Sul telefono (stessa rete Wi-Fi) scansiona il codice o apri
</translation>
    </message>
    <message>
        <source>One big poster wall you move across. The focused poster grows and shows its details; hold OK to zoom out.</source>
        <translation>Un grande muro di locandine da percorrere. La locandina selezionata si ingrandisce e mostra i dettagli; tieni premuto OK per allontanare la vista.</translation>
    </message>
    <message>
        <source>One more step</source>
        <translation>Ancora un passo</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>Only child-friendly categories</source>
        <translation>Solo categorie per bambini</translation>
    </message>
    <message>
        <source>Only what I have</source>
        <translation>Solo quello che ho</translation>
    </message>
    <message>
        <source>Open a programme in the guide, or on a channel&apos;s page, and choose Remind me.</source>
        <translation>Apri un programma nella guida, o nella pagina di un canale, e scegli Ricordamelo.</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>Apri nel browser</translation>
    </message>
    <message>
        <source>Open Lumbra</source>
        <translation>Apri Lumbra</translation>
    </message>
    <message>
        <source>Open on</source>
        <translation>Apri su</translation>
    </message>
    <message>
        <source>Open settings</source>
        <translation>Apri le impostazioni</translation>
    </message>
    <message>
        <source>Open when the device starts</source>
        <translation>Apri all&apos;avvio del dispositivo</translation>
    </message>
    <message>
        <source>Open-source licenses</source>
        <translation>Licenze open source</translation>
    </message>
    <message>
        <source>Opens on a channel with a banner like a cable box. Up and Down change channel, OK plays.</source>
        <translation>Si apre su un canale con un banner come quello di un decoder via cavo. Su e Giù cambiano canale, OK riproduce.</translation>
    </message>
    <message>
        <source>Opens Velmora when the Fire TV or Android TV is switched on or restarted. With Open on set to Where I left off it goes straight back to the channel you were watching.</source>
        <translation>Apre Velmora quando la Fire TV o l&apos;Android TV viene accesa o riavviata. Con Apri su impostato su Where I left off, torna subito al canale che stavi guardando.</translation>
    </message>
    <message>
        <source>Opens the connect screen; your saved sources stay</source>
        <translation>Apre la schermata di collegamento; le sorgenti salvate restano</translation>
    </message>
    <message>
        <source>Opens the Velmora website. Tip: copy diagnostics first and paste them in.</source>
        <translation>Apre il sito di Velmora. Suggerimento: copia prima la diagnostica e incollala lì.</translation>
    </message>
    <message>
        <source>Opens your last channel</source>
        <translation>Apre il tuo ultimo canale</translation>
    </message>
    <message>
        <source>OpenSubtitles</source>
        <translation>OpenSubtitles</translation>
    </message>
    <message>
        <source>Optional. Adds posters, cast and trailers when your provider has none. Not included in backups.</source>
        <translation>Facoltativo. Aggiunge locandine, cast e trailer quando il provider non li ha. Non incluso nei backup.</translation>
    </message>
    <message>
        <source>Optional. Lets you search for subtitles from the player. Needs your own free API key; downloading also needs your account. Not included in backups.</source>
        <translation>Facoltativo. Permette di cercare sottotitoli dal player. Serve una tua chiave API gratuita; per scaricare serve anche il tuo account. Non incluso nei backup.</translation>
    </message>
    <message>
        <source>or enter it here</source>
        <translation>oppure inseriscilo qui</translation>
    </message>
    <message>
        <source>ORDER</source>
        <translation>ORDINE</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Ordine:</translation>
    </message>
    <message>
        <source>Other copies</source>
        <translation>Altre copie</translation>
    </message>
    <message>
        <source>Other copies in your library</source>
        <translation>Altre copie nella tua libreria</translation>
    </message>
    <message>
        <source>Other copy</source>
        <translation>Altra copia</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Trama</translation>
    </message>
    <message>
        <source>Own settings</source>
        <translation>Impostazioni proprie</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Carta</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Password changed</source>
        <translation>Password cambiata</translation>
    </message>
    <message>
        <source>Password for &quot;{name}&quot;</source>
        <translation>Password di &quot;{name}&quot;</translation>
    </message>
    <message>
        <source>password needed on this device, tap to enter it</source>
        <translation>serve la password su questo dispositivo, tocca per inserirla</translation>
    </message>
    <message>
        <source>Passwords are not synced. Enter this source&apos;s password to use it on this device.</source>
        <translation>Le password non vengono sincronizzate. Inserisci la password di questa sorgente per usarla su questo dispositivo.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Pause when you leave</source>
        <translation>Metti in pausa quando esci</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Prestazioni</translation>
    </message>
    <message>
        <source>Phone or computer</source>
        <translation>Telefono o computer</translation>
    </message>
    <message>
        <source>Phones, iPads and Macs can also send a notification when it is closed.</source>
        <translation>Telefoni, iPad e Mac possono anche inviare una notifica quando è chiuso.</translation>
    </message>
    <message>
        <source>Pick a line to see what it is.</source>
        <translation>Scegli una riga per vedere cos&apos;è.</translation>
    </message>
    <message>
        <source>Pick a look</source>
        <translation>Scegli un aspetto</translation>
    </message>
    <message>
        <source>Pick a place, or pick up where you left off.</source>
        <translation>Scegli un punto o riprendi da dove eri rimasto.</translation>
    </message>
    <message>
        <source>Pick Channels, Movies or Series to narrow by category.</source>
        <translation>Scegli Canali, Film o Serie per restringere per categoria.</translation>
    </message>
    <message>
        <source>Pick one. Press OK.</source>
        <translation>Scegline uno. Premi OK.</translation>
    </message>
    <message>
        <source>Pick something to watch</source>
        <translation>Scegli qualcosa da guardare</translation>
    </message>
    <message>
        <source>Pick the size where everything is easy to read from your seat.</source>
        <translation>Scegli la dimensione con cui tutto si legge bene dal tuo posto.</translation>
    </message>
    <message>
        <source>Pick up where you left off</source>
        <translation>Riprendi da dove eri rimasto</translation>
    </message>
    <message>
        <source>PICKED FOR YOU</source>
        <translation>SCELTI PER TE</translation>
    </message>
    <message>
        <source>Picks</source>
        <translation>Proposte</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>Picture shape</source>
        <translation>Formato immagine</translation>
    </message>
    <message>
        <source>PIN lock</source>
        <translation>Blocco con PIN</translation>
    </message>
    <message>
        <source>Pin to the top</source>
        <translation>Fissa in cima</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>Fissati</translation>
    </message>
    <message>
        <source>Pinned channels come first in every channel list</source>
        <translation>I canali fissati vengono per primi in ogni elenco di canali</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>Play / pause</source>
        <translation>Riproduci / pausa</translation>
    </message>
    <message>
        <source>Play continues where you stopped. When off, you choose between starting over and resuming.</source>
        <translation>La riproduzione riprende da dove l&apos;hai interrotta. Se disattivo, scegli tu se ricominciare o riprendere.</translation>
    </message>
    <message>
        <source>Play from start</source>
        <translation>Riproduci dall&apos;inizio</translation>
    </message>
    <message>
        <source>Play now</source>
        <translation>Riproduci ora</translation>
    </message>
    <message>
        <source>Play options</source>
        <translation>Opzioni di riproduzione</translation>
    </message>
    <message>
        <source>Play the next episode</source>
        <translation>Riproduci l&apos;episodio successivo</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Riproduzione</translation>
    </message>
    <message>
        <source>Playback closed unexpectedly</source>
        <translation>La riproduzione si è chiusa inaspettatamente</translation>
    </message>
    <message>
        <source>Playback log</source>
        <translation>Log di riproduzione</translation>
    </message>
    <message>
        <source>Player hidden</source>
        <translation>Player nascosto</translation>
    </message>
    <message>
        <source>Playground</source>
        <translation>Playground</translation>
    </message>
    <message>
        <source>Playground bedtime</source>
        <translation>Ora della nanna in Playground</translation>
    </message>
    <message>
        <source>Plum</source>
        <translation>Prugna</translation>
    </message>
    <message>
        <source>Popular movies</source>
        <translation>Film popolari</translation>
    </message>
    <message>
        <source>Popular series</source>
        <translation>Serie popolari</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portoghese</translation>
    </message>
    <message>
        <source>Poster size</source>
        <translation>Dimensione delle locandine</translation>
    </message>
    <message>
        <source>Posters and logos are downloaded again when needed</source>
        <translation>Locandine e loghi vengono riscaricati quando servono</translation>
    </message>
    <message>
        <source>Preferred audio language</source>
        <translation>Lingua audio preferita</translation>
    </message>
    <message>
        <source>Preferred subtitle language</source>
        <translation>Lingua dei sottotitoli preferita</translation>
    </message>
    <message>
        <source>Press and hold a title to move it</source>
        <translation>Tieni premuto un titolo per spostarlo</translation>
    </message>
    <message>
        <source>Press any key or touch the screen to come back</source>
        <translation>Premi un tasto qualsiasi o tocca lo schermo per tornare</translation>
    </message>
    <message>
        <source>Press Back to leave.</source>
        <translation>Premi Indietro per uscire.</translation>
    </message>
    <message>
        <source>Press Back to leave. If this keeps happening, try Settings &gt; Playback &gt; Decoder &gt; Software.</source>
        <translation>Premi Indietro per uscire. Se continua a succedere, prova Impostazioni &gt; Riproduzione &gt; Decoder &gt; Software.</translation>
    </message>
    <message>
        <source>Press OK to open details.</source>
        <translation>Premi OK per aprire i dettagli.</translation>
    </message>
    <message>
        <source>Press OK to watch</source>
        <translation>Premi OK per guardare</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Anteprima</translation>
    </message>
    <message>
        <source>Preview the screensaver</source>
        <translation>Anteprima del salvaschermo</translation>
    </message>
    <message>
        <source>Previous channel</source>
        <translation>Canale precedente</translation>
    </message>
    <message>
        <source>Prime Time</source>
        <translation>Prime Time</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profili</translation>
    </message>
    <message>
        <source>Profiles &amp; PIN</source>
        <translation>Profili e PIN</translation>
    </message>
    <message>
        <source>Programmes you asked to be told about</source>
        <translation>Programmi di cui hai chiesto un avviso</translation>
    </message>
    <message>
        <source>Provider name</source>
        <translation>Nome del provider</translation>
    </message>
    <message>
        <source>Provider name: {name}</source>
        <translation>Nome del provider: {name}</translation>
    </message>
    <message>
        <source>Provider, reload, saved sources</source>
        <translation>Provider, ricarica, sorgenti salvate</translation>
    </message>
    <message>
        <source>Put this device and the TV on the same Wi-Fi, then search again.</source>
        <translation>Collega questo dispositivo e la TV alla stessa rete Wi-Fi, poi cerca di nuovo.</translation>
    </message>
    <message>
        <source>QUALITY</source>
        <translation>QUALITÀ</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualità</translation>
    </message>
    <message>
        <source>RATING</source>
        <translation>VOTO</translation>
    </message>
    <message>
        <source>Recent searches</source>
        <translation>Ricerche recenti</translation>
    </message>
    <message>
        <source>Release notes &amp; downloads</source>
        <translation>Note di rilascio e download</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Ricarica</translation>
    </message>
    <message>
        <source>Reload library</source>
        <translation>Ricarica la libreria</translation>
    </message>
    <message>
        <source>Reload TV guide</source>
        <translation>Ricarica la guida TV</translation>
    </message>
    <message>
        <source>Remind me</source>
        <translation>Ricordamelo</translation>
    </message>
    <message>
        <source>Reminder removed</source>
        <translation>Promemoria rimosso</translation>
    </message>
    <message>
        <source>Reminder set. It shows in the app while it is open (allow notifications to get it when it is closed)</source>
        <translation>Promemoria impostato. Compare nell&apos;app mentre è aperta (consenti le notifiche per riceverlo anche ad app chiusa)</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Promemoria</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Remove &quot;{name}&quot;?</source>
        <translation>Rimuovere &quot;{name}&quot;?</translation>
    </message>
    <message>
        <source>Remove from My List</source>
        <translation>Rimuovi da La mia lista</translation>
    </message>
    <message>
        <source>Remove from My list</source>
        <translation>Rimuovi da La mia lista</translation>
    </message>
    <message>
        <source>Remove key</source>
        <translation>Rimuovi chiave</translation>
    </message>
    <message>
        <source>Remove PIN</source>
        <translation>Rimuovi PIN</translation>
    </message>
    <message>
        <source>Remove the reminder</source>
        <translation>Rimuovi il promemoria</translation>
    </message>
    <message>
        <source>Removed &quot;{item}&quot; from {list}</source>
        <translation>&quot;{item}&quot; rimosso da {list}</translation>
    </message>
    <message>
        <source>Removed from My list</source>
        <translation>Rimosso da La mia lista</translation>
    </message>
    <message>
        <source>Removes your account and what the server holds. Your devices keep their data</source>
        <translation>Elimina il tuo account e ciò che conserva il server. I tuoi dispositivi mantengono i loro dati</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>Rename channel</source>
        <translation>Rinomina canale</translation>
    </message>
    <message>
        <source>Rename collection</source>
        <translation>Rinomina raccolta</translation>
    </message>
    <message>
        <source>Rename list</source>
        <translation>Rinomina lista</translation>
    </message>
    <message>
        <source>Renamed, hidden and pinned channels go back to how the provider lists them.</source>
        <translation>I canali rinominati, nascosti e fissati tornano come li elenca il provider.</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Segnala un problema</translation>
    </message>
    <message>
        <source>Requests</source>
        <translation>Richieste</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Reset all settings</source>
        <translation>Ripristina tutte le impostazioni</translation>
    </message>
    <message>
        <source>Reset all settings?</source>
        <translation>Ripristinare tutte le impostazioni?</translation>
    </message>
    <message>
        <source>Restore backup from clipboard</source>
        <translation>Ripristina il backup dagli appunti</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Riprendi</translation>
    </message>
    <message>
        <source>Resume automatically</source>
        <translation>Riprendi automaticamente</translation>
    </message>
    <message>
        <source>Resume, seeking, languages, decoder</source>
        <translation>Ripresa, salti, lingue, decoder</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Rows of posters and a menu. The safe choices.</source>
        <translation>File di locandine e un menu. Le scelte sicure.</translation>
    </message>
    <message>
        <source>Run setup again</source>
        <translation>Ripeti la configurazione</translation>
    </message>
    <message>
        <source>Runtime</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sab</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sabato</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Saved on this device. Not included in backups.</source>
        <translation>Salvato su questo dispositivo. Non incluso nei backup.</translation>
    </message>
    <message>
        <source>Saved sources</source>
        <translation>Sorgenti salvate</translation>
    </message>
    <message>
        <source>Say a title or a channel name.</source>
        <translation>Di&apos; un titolo o il nome di un canale.</translation>
    </message>
    <message>
        <source>Screen type</source>
        <translation>Tipo di schermo</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Salvaschermo</translation>
    </message>
    <message>
        <source>SEARCH</source>
        <translation>CERCA</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Search again</source>
        <translation>Cerca di nuovo</translation>
    </message>
    <message>
        <source>Search by voice</source>
        <translation>Cerca con la voce</translation>
    </message>
    <message>
        <source>Search channels, movies, series</source>
        <translation>Cerca canali, film, serie</translation>
    </message>
    <message>
        <source>Search countries</source>
        <translation>Cerca paesi</translation>
    </message>
    <message>
        <source>Search movies, series, channels</source>
        <translation>Cerca film, serie, canali</translation>
    </message>
    <message>
        <source>Search online</source>
        <translation>Cerca online</translation>
    </message>
    <message>
        <source>Season {n}</source>
        <translation>Stagione {n}</translation>
    </message>
    <message>
        <source>Seasons</source>
        <translation>Stagioni</translation>
    </message>
    <message>
        <source>Seek step</source>
        <translation>Passo di avanzamento</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Settembre</translation>
    </message>
    <message>
        <source>SERIES</source>
        <translation>SERIE</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>series</source>
        <translation>serie</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Server address, username and password, as your provider gave them.</source>
        <translation>Indirizzo del server, nome utente e password, come te li ha dati il provider.</translation>
    </message>
    <message>
        <source>Set a PIN</source>
        <translation>Imposta un PIN</translation>
    </message>
    <message>
        <source>Set a PIN below so children cannot leave this profile</source>
        <translation>Imposta un PIN qui sotto così i bambini non possono uscire da questo profilo</translation>
    </message>
    <message>
        <source>Set it up your way</source>
        <translation>Configuralo a modo tuo</translation>
    </message>
    <message>
        <source>Set up from your phone</source>
        <translation>Configura dal telefono</translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation>IMPOSTAZIONI</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Settings &gt; Library &amp; guide &gt; Edited channels brings it back</source>
        <translation>Puoi ripristinarlo da Impostazioni &gt; Libreria e guida &gt; Canali modificati</translation>
    </message>
    <message>
        <source>Settings are locked</source>
        <translation>Le impostazioni sono bloccate</translation>
    </message>
    <message>
        <source>Shaders</source>
        <translation>Shader</translation>
    </message>
    <message>
        <source>Shaders need the native player (desktop, Android, iOS). They are not available on web.</source>
        <translation>Gli shader richiedono il player nativo (desktop, Android, iOS). Non sono disponibili sul web.</translation>
    </message>
    <message>
        <source>Show less</source>
        <translation>Mostra meno</translation>
    </message>
    <message>
        <source>Show more</source>
        <translation>Mostra di più</translation>
    </message>
    <message>
        <source>SHOW ONLY</source>
        <translation>MOSTRA SOLO</translation>
    </message>
    <message>
        <source>Show player</source>
        <translation>Mostra il player</translation>
    </message>
    <message>
        <source>Show subtitles automatically</source>
        <translation>Mostra i sottotitoli automaticamente</translation>
    </message>
    <message>
        <source>Show the password</source>
        <translation>Mostra la password</translation>
    </message>
    <message>
        <source>Shows every channel again</source>
        <translation>Mostra di nuovo tutti i canali</translation>
    </message>
    <message>
        <source>Shows one entry when a channel is listed several times (HD, SD, a backup). The best copy plays, and the others take over if it fails.</source>
        <translation>Mostra una sola voce quando un canale compare più volte (HD, SD, un backup). Viene riprodotta la copia migliore e le altre subentrano se non funziona.</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Sign out?</source>
        <translation>Uscire?</translation>
    </message>
    <message>
        <source>Similar channels</source>
        <translation>Canali simili</translation>
    </message>
    <message>
        <source>Simple and family</source>
        <translation>Semplici e per famiglie</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Size, color, position</source>
        <translation>Dimensione, colore, posizione</translation>
    </message>
    <message>
        <source>Skip remembered for the next episodes</source>
        <translation>Salto ricordato per i prossimi episodi</translation>
    </message>
    <message>
        <source>Skip setup</source>
        <translation>Salta la configurazione</translation>
    </message>
    <message>
        <source>Skip-ahead length</source>
        <translation>Durata del salto</translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation>Timer di spegnimento</translation>
    </message>
    <message>
        <source>Sleep {t}</source>
        <translation>Spegnimento tra {t}</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Piccolo</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Più piccolo</translation>
    </message>
    <message>
        <source>Smallest</source>
        <translation>Il più piccolo</translation>
    </message>
    <message>
        <source>Some providers only answer familiar players. Try VLC if a source refuses to connect.</source>
        <translation>Alcuni provider rispondono solo a player noti. Prova VLC se una sorgente rifiuta la connessione.</translation>
    </message>
    <message>
        <source>Sort A–Z</source>
        <translation>Ordina A–Z</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Sorgente</translation>
    </message>
    <message>
        <source>Source &amp; library</source>
        <translation>Sorgente e libreria</translation>
    </message>
    <message>
        <source>Sources (without passwords), settings, My List and resume positions. API keys are never included.</source>
        <translation>Sorgenti (senza password), impostazioni, La mia lista e punti di ripresa. Le chiavi API non sono mai incluse.</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spagnolo</translation>
    </message>
    <message>
        <source>Specials</source>
        <translation>Speciali</translation>
    </message>
    <message>
        <source>SPEED</source>
        <translation>VELOCITÀ</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>Sport by kick-off. Today&apos;s events from the guide in time order, each with the channels that carry it.</source>
        <translation>Sport in ordine di calcio d&apos;inizio. Gli eventi di oggi della guida in ordine di orario, ognuno con i canali che lo trasmettono.</translation>
    </message>
    <message>
        <source>Sports channels</source>
        <translation>Canali sportivi</translation>
    </message>
    <message>
        <source>Spotlight</source>
        <translation>Spotlight</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>START</source>
        <translation>INIZIO</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Ricomincia</translation>
    </message>
    <message>
        <source>Start from a suggestion or a question instead of a menu.</source>
        <translation>Parti da un suggerimento o da una domanda invece che da un menu.</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Ricomincia</translation>
    </message>
    <message>
        <source>Start with</source>
        <translation>Inizia con</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Avvio</translation>
    </message>
    <message>
        <source>Stats</source>
        <translation>Statistiche</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Step {n} of {total}</source>
        <translation>Passo {n} di {total}</translation>
    </message>
    <message>
        <source>Still up?</source>
        <translation>Ancora sveglio?</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>Stop casting</source>
        <translation>Interrompi la trasmissione</translation>
    </message>
    <message>
        <source>This pairing has expired. Start again for a new code.</source>
        <translation>Questo abbinamento è scaduto. Ricomincia per avere un nuovo codice.</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>VELMORA</source>
        <translation>VELMORA</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Velmora closed while starting playback, even with software decoding.</source>
        <translation>Velmora si è chiuso all&apos;avvio della riproduzione, anche con la decodifica software.</translation>
    </message>
    <message>
        <source>Velmora closed while starting playback, so Safe playback is now on: software decoding, which is slower but works on more devices. You can change it in Settings &gt; Playback &gt; Decoder.</source>
        <translation>Velmora si è chiuso all&apos;avvio della riproduzione, quindi ora è attiva la riproduzione sicura: decodifica software, più lenta ma compatibile con più dispositivi. Puoi cambiarla in Impostazioni &gt; Riproduzione &gt; Decoder.</translation>
    </message>
    <message>
        <source>Velmora closed while starting playback, so the video output is now Compatible (it was the TV hardware surface). Try again; you can change it in Settings &gt; Playback &gt; Video output.</source>
        <translation>Velmora si è chiuso all&apos;avvio della riproduzione, quindi ora l&apos;uscita video è Compatible (prima era la superficie hardware della TV). Riprova; puoi cambiarla in Impostazioni &gt; Riproduzione &gt; Uscita video.</translation>
    </message>
    <message>
        <source>Velmora closed while starting playback.</source>
        <translation>Velmora si è chiuso all&apos;avvio della riproduzione.</translation>
    </message>
    <message>
        <source>Velmora is a player only</source>
        <translation>Velmora è solo un player</translation>
    </message>
    <message>
        <source>Velmora plays video from a provider you already have. It does not supply any channels, movies or subscriptions itself.</source>
        <translation>Velmora riproduce i video di un provider che hai già. Non fornisce di suo canali, film o abbonamenti.</translation>
    </message>
    <message>
        <source>Stretch</source>
        <translation>Allunga</translation>
    </message>
    <message>
        <source>SUBTITLES</source>
        <translation>SOTTOTITOLI</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Sottotitoli</translation>
    </message>
    <message>
        <source>Subtitles loaded.</source>
        <translation>Sottotitoli caricati.</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Dom</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Domenica</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Assistenza</translation>
    </message>
    <message>
        <source>Switch to another profile</source>
        <translation>Passa a un altro profilo</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronizzazione</translation>
    </message>
    <message>
        <source>Sync by itself</source>
        <translation>Sincronizza da solo</translation>
    </message>
    <message>
        <source>Sync now</source>
        <translation>Sincronizza ora</translation>
    </message>
    <message>
        <source>Synced: settings (not the ones that depend on the device, such as the screen size, the decoder and the layout), saved sources without their passwords, profiles and their PIN, My List, collections, watched marks, resume positions, edited channels and reminders. Not synced: passwords, the recently watched list, downloaded libraries and pictures.</source>
        <translation>Sincronizzati: impostazioni (non quelle che dipendono dal dispositivo, come dimensione dello schermo, decoder e layout), sorgenti salvate senza password, profili e relativo PIN, La mia lista, raccolte, segni di visto, punti di ripresa, canali modificati e promemoria. Non sincronizzati: password, elenco dei visti di recente, librerie scaricate e immagini.</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Sincronizzazione…</translation>
    </message>
    <message>
        <source>Tap a source to make it the main one. The switch on the others adds them to the same library, so channels, movies and guides from all of them are listed together. My List and history stay with the main source.</source>
        <translation>Tocca una sorgente per renderla principale. L&apos;interruttore delle altre le aggiunge alla stessa libreria, così canali, film e guide di tutte compaiono insieme. La mia lista e la cronologia restano legate alla sorgente principale.</translation>
    </message>
    <message>
        <source>Tap to resume</source>
        <translation>Tocca per riprendere</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Prova la connessione</translation>
    </message>
    <message>
        <source>Testing…</source>
        <translation>Test in corso…</translation>
    </message>
    <message>
        <source>Text size</source>
        <translation>Dimensione del testo</translation>
    </message>
    <message>
        <source>Text size, posters, start screen</source>
        <translation>Dimensione del testo, locandine, schermata iniziale</translation>
    </message>
    <message>
        <source>That does not look like an mpv hook shader (needs //!HOOK and hook()).</source>
        <translation>Non sembra uno shader hook di mpv (servono //!HOOK e hook()).</translation>
    </message>
    <message>
        <source>That shader is too large (at most 64 KB).</source>
        <translation>Questo shader è troppo grande (al massimo 64 KB).</translation>
    </message>
    <message>
        <source>That address does not look right. Start with http:// or https://</source>
        <translation>Questo indirizzo non sembra corretto. Inizia con http:// o https://</translation>
    </message>
    <message>
        <source>That is not a usable address. Use https://...</source>
        <translation>Questo indirizzo non è utilizzabile. Usa https://...</translation>
    </message>
    <message>
        <source>That name is taken.</source>
        <translation>Questo nome è già in uso.</translation>
    </message>
    <message>
        <source>That programme has already started</source>
        <translation>Quel programma è già iniziato</translation>
    </message>
    <message>
        <source>That was the deck.</source>
        <translation>Il mazzo è finito.</translation>
    </message>
    <message>
        <source>The &quot;skip ahead&quot; button, handy for intros</source>
        <translation>Il pulsante &quot;vai avanti&quot;, comodo per le sigle</translation>
    </message>
    <message>
        <source>The clipboard does not hold a valid backup</source>
        <translation>Gli appunti non contengono un backup valido</translation>
    </message>
    <message>
        <source>The file</source>
        <translation>Il file</translation>
    </message>
    <message>
        <source>The first-run steps: screen, look and playback defaults</source>
        <translation>I passi del primo avvio: schermo, aspetto e riproduzione</translation>
    </message>
    <message>
        <source>The guide has no description for this programme.</source>
        <translation>La guida non ha una descrizione per questo programma.</translation>
    </message>
    <message>
        <source>The guide has nothing for tomorrow yet.</source>
        <translation>La guida non ha ancora nulla per domani.</translation>
    </message>
    <message>
        <source>The icon could not be changed on this device.</source>
        <translation>Non è stato possibile cambiare l&apos;icona su questo dispositivo.</translation>
    </message>
    <message>
        <source>The install failed.</source>
        <translation>L&apos;installazione non è riuscita.</translation>
    </message>
    <message>
        <source>The items stay in your library.</source>
        <translation>Gli elementi restano nella tua libreria.</translation>
    </message>
    <message>
        <source>The language of menus and messages. Channel names, titles and guides stay as your provider sends them.</source>
        <translation>La lingua di menu e messaggi. Nomi dei canali, titoli e guide restano come li invia il provider.</translation>
    </message>
    <message>
        <source>The layout&apos;s own accent</source>
        <translation>L&apos;accento proprio del layout</translation>
    </message>
    <message>
        <source>The library is saved on this device so the next start is quick.</source>
        <translation>La libreria viene salvata su questo dispositivo così il prossimo avvio è veloce.</translation>
    </message>
    <message>
        <source>The light layout. White cards on soft grey, one green accent, a feature card and what is live.</source>
        <translation>Il layout chiaro. Schede bianche su grigio tenue, un accento verde, una scheda in evidenza e ciò che è in diretta.</translation>
    </message>
    <message>
        <source>The next screen also lets you browse free public channels, or try the demo.</source>
        <translation>La schermata successiva ti permette anche di sfogliare i canali pubblici gratuiti o provare la demo.</translation>
    </message>
    <message>
        <source>The next screen can show a QR code so you can enter the details from your phone.</source>
        <translation>La schermata successiva può mostrare un codice QR per inserire i dati dal telefono.</translation>
    </message>
    <message>
        <source>The next start loads from the provider again.</source>
        <translation>Al prossimo avvio si ricarica dal provider.</translation>
    </message>
    <message>
        <source>The other devices have to sign in again</source>
        <translation>Gli altri dispositivi dovranno accedere di nuovo</translation>
    </message>
    <message>
        <source>The Playground layout shows &quot;All done for today&quot; from this time until 5 in the morning.</source>
        <translation>Il layout Playground mostra &quot;Per oggi è tutto&quot; da quest&apos;ora fino alle 5 del mattino.</translation>
    </message>
    <message>
        <source>The project&apos;s own Lumbra</source>
        <translation>Il Lumbra del progetto</translation>
    </message>
    <message>
        <source>The quick brown fox jumps over the lazy dog</source>
        <translation>Quel vituperabile xenofobo zelante assaggia il whisky ed esclama: alleluja!</translation>
    </message>
    <message>
        <source>The recently watched list is emptied. Resume positions stay.</source>
        <translation>L&apos;elenco dei visti di recente viene svuotato. I punti di ripresa restano.</translation>
    </message>
    <message>
        <source>The saved login is deleted from this device.</source>
        <translation>I dati di accesso salvati vengono eliminati da questo dispositivo.</translation>
    </message>
    <message>
        <source>The screen shown when the app starts. Where I left off reopens the last screen, and the last live channel if you were watching one</source>
        <translation>La schermata mostrata all&apos;avvio dell&apos;app. Where I left off riapre l&apos;ultima schermata, e l&apos;ultimo canale in diretta se ne stavi guardando uno</translation>
    </message>
    <message>
        <source>The titles stay in your library.</source>
        <translation>I titoli restano nella tua libreria.</translation>
    </message>
    <message>
        <source>The TV guide has to be loaded, and the provider has to keep an archive for this channel.</source>
        <translation>La guida TV deve essere caricata e il provider deve conservare un archivio di questo canale.</translation>
    </message>
    <message>
        <source>The TV guide is Home: details of the highlighted show above a time grid of every channel.</source>
        <translation>La guida TV è la Home: i dettagli del programma evidenziato sopra una griglia oraria di tutti i canali.</translation>
    </message>
    <message>
        <source>The two PINs do not match</source>
        <translation>I due PIN non coincidono</translation>
    </message>
    <message>
        <source>The update did not install.</source>
        <translation>L&apos;aggiornamento non è stato installato.</translation>
    </message>
    <message>
        <source>Theater</source>
        <translation>Modalità cinema</translation>
    </message>
    <message>
        <source>There is no TV guide for this source, so there is nothing to plan yet. Titles you start or save will show up here.</source>
        <translation>Questa sorgente non ha una guida TV, quindi non c&apos;è ancora nulla da pianificare. Qui compariranno i titoli che inizi o salvi.</translation>
    </message>
    <message>
        <source>These are public lists of free and publicly available channels kept by third parties (iptv-org and Free-TV). Velmora does not host them or check them. Some channels are offline or only work in some countries, and what you may watch depends on where you live. Tick the lists you want; they are combined into one library.</source>
        <translation>Sono liste pubbliche di canali gratuiti e liberamente accessibili gestite da terzi (iptv-org e Free-TV). Velmora non le ospita né le controlla. Alcuni canali sono offline o funzionano solo in alcuni paesi, e ciò che puoi guardare dipende da dove vivi. Spunta le liste che vuoi; vengono unite in un&apos;unica libreria.</translation>
    </message>
    <message>
        <source>These channels do not name their countries, so there is no map to show. Here is the channel list instead.</source>
        <translation>Questi canali non indicano il loro paese, quindi non c&apos;è una mappa da mostrare. Ecco invece l&apos;elenco dei canali.</translation>
    </message>
    <message>
        <source>This can&apos;t be played</source>
        <translation>Impossibile riprodurlo</translation>
    </message>
    <message>
        <source>This channel has no catch-up</source>
        <translation>Questo canale non ha il replay</translation>
    </message>
    <message>
        <source>This channel has no catch-up.</source>
        <translation>Questo canale non ha il replay.</translation>
    </message>
    <message>
        <source>This device has no home-network address to share. Connect it to your Wi-Fi or Ethernet and try again, or type the login here.</source>
        <translation>Questo dispositivo non ha un indirizzo della rete di casa da condividere. Collegalo al Wi-Fi o all&apos;Ethernet e riprova, oppure scrivi qui i dati di accesso.</translation>
    </message>
    <message>
        <source>This device has no such screen. Look for Velmora under Apps &gt; Special access.</source>
        <translation>Questo dispositivo non ha questa schermata. Cerca Velmora in App &gt; Accesso speciale.</translation>
    </message>
    <message>
        <source>This device keeps everything it has and stops syncing. Other devices are not affected.</source>
        <translation>Questo dispositivo mantiene tutto ciò che ha e smette di sincronizzarsi. Gli altri dispositivi non ne risentono.</translation>
    </message>
    <message>
        <source>This device keeps its data and stops syncing</source>
        <translation>Questo dispositivo mantiene i suoi dati e smette di sincronizzarsi</translation>
    </message>
    <message>
        <source>This device looks like a phone, tablet or computer.</source>
        <translation>Questo dispositivo sembra un telefono, un tablet o un computer.</translation>
    </message>
    <message>
        <source>This device looks like a TV.</source>
        <translation>Questo dispositivo sembra una TV.</translation>
    </message>
    <message>
        <source>This did not play.</source>
        <translation>Non è stato riprodotto.</translation>
    </message>
    <message>
        <source>This is a Kids profile. Enter the PIN to change anything.</source>
        <translation>Questo è un profilo Bambini. Inserisci il PIN per cambiare qualcosa.</translation>
    </message>
    <message>
        <source>This may take a while</source>
        <translation>Potrebbe volerci un po&apos;</translation>
    </message>
    <message>
        <source>This one</source>
        <translation>Questa</translation>
    </message>
    <message>
        <source>This page lists the categories whose names say anime, manga, donghua, shonen and similar, and titles marked (Anime). Your library has none. Anime in a category named something else is still under Series and Movies.</source>
        <translation>Questa pagina elenca le categorie il cui nome dice anime, manga, donghua, shonen e simili, e i titoli segnati (Anime). La tua libreria non ne ha. Gli anime in categorie con altri nomi restano in Serie e Film.</translation>
    </message>
    <message>
        <source>This release has no download for this device yet.</source>
        <translation>Questa versione non ha ancora un download per questo dispositivo.</translation>
    </message>
    <message>
        <source>This version of Android only lets an app open itself at start-up if it may &quot;Display over other apps&quot;. Turn that on for Velmora on the next screen.</source>
        <translation>Questa versione di Android consente a un&apos;app di aprirsi all&apos;avvio solo se può &quot;Mostrare sopra altre app&quot;. Attivalo per Velmora nella schermata successiva.</translation>
    </message>
    <message>
        <source>This version of Velmora is updated by whatever installed it (the web page itself, or the App Store / TestFlight on Apple devices), not from inside the app.</source>
        <translation>Questa versione di Velmora viene aggiornata da ciò che l&apos;ha installata (la pagina web stessa, o l&apos;App Store / TestFlight sui dispositivi Apple), non dall&apos;interno dell&apos;app.</translation>
    </message>
    <message>
        <source>Three huge buttons, high contrast and plain words: Watch TV, Movies and shows, Find. Nothing else on screen.</source>
        <translation>Tre pulsanti enormi, alto contrasto e parole semplici: Guarda la TV, Film e serie, Trova. Nient&apos;altro sullo schermo.</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Gio</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Giovedì</translation>
    </message>
    <message>
        <source>Titles you skipped stay out for a month. Saved ones are in My List.</source>
        <translation>I titoli che hai saltato restano fuori per un mese. Quelli salvati sono in La mia lista.</translation>
    </message>
    <message>
        <source>TMDB API key</source>
        <translation>Chiave API TMDB</translation>
    </message>
    <message>
        <source>TMDB API key (v3)</source>
        <translation>Chiave API TMDB (v3)</translation>
    </message>
    <message>
        <source>To an account you already have on your sync server</source>
        <translation>Con un account che hai già sul tuo server di sincronizzazione</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Oggi</translation>
    </message>
    <message>
        <source>Today&apos;s picks</source>
        <translation>Proposte di oggi</translation>
    </message>
    <message>
        <source>TOMORROW</source>
        <translation>DOMANI</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Domani</translation>
    </message>
    <message>
        <source>TONIGHT</source>
        <translation>STASERA</translation>
    </message>
    <message>
        <source>Tonight</source>
        <translation>Tonight</translation>
    </message>
    <message>
        <source>Tonight I feel like a</source>
        <translation>Stasera ho voglia di</translation>
    </message>
    <message>
        <source>TONIGHT, YOUR WAY</source>
        <translation>STASERA, A MODO TUO</translation>
    </message>
    <message>
        <source>Top rated</source>
        <translation>Più votati</translation>
    </message>
    <message>
        <source>Top rated movies</source>
        <translation>Film più votati</translation>
    </message>
    <message>
        <source>Top rated series</source>
        <translation>Serie più votate</translation>
    </message>
    <message>
        <source>Total running time</source>
        <translation>Durata totale</translation>
    </message>
    <message>
        <source>Trailer</source>
        <translation>Trailer</translation>
    </message>
    <message>
        <source>Trending movies</source>
        <translation>Film di tendenza</translation>
    </message>
    <message>
        <source>Trending series</source>
        <translation>Serie di tendenza</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Try demo mode</source>
        <translation>Prova la modalità demo</translation>
    </message>
    <message>
        <source>Trying another copy of {name}</source>
        <translation>Provo un&apos;altra copia di {name}</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Martedì</translation>
    </message>
    <message>
        <source>TV</source>
        <translation>TV</translation>
    </message>
    <message>
        <source>TV guide</source>
        <translation>Guida TV</translation>
    </message>
    <message>
        <source>TV mode</source>
        <translation>Modalità TV</translation>
    </message>
    <message>
        <source>TV mode lays the screen out for a remote: a bold focus outline and safe margins.</source>
        <translation>La modalità TV organizza lo schermo per il telecomando: un contorno di selezione marcato e margini di sicurezza.</translation>
    </message>
    <message>
        <source>TV zoom</source>
        <translation>Zoom TV</translation>
    </message>
    <message>
        <source>Type a name</source>
        <translation>Scrivi un nome</translation>
    </message>
    <message>
        <source>Type at least two letters.
Several words narrow it down, and small typos are forgiven.</source>
        <translation>Scrivi almeno due lettere.
Più parole restringono la ricerca e i piccoli errori di battitura sono perdonati.</translation>
    </message>
    <message>
        <source>Type to find a channel, movie or series.
Start with / for commands, such as /live or /guide.</source>
        <translation>Scrivi per trovare un canale, un film o una serie.
Inizia con / per i comandi, come /live o /guide.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Undo all</source>
        <translation>Annulla tutto</translation>
    </message>
    <message>
        <source>Undo every change?</source>
        <translation>Annullare tutte le modifiche?</translation>
    </message>
    <message>
        <source>Undo my changes to this channel</source>
        <translation>Annulla le mie modifiche a questo canale</translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation>Riattiva audio</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Togli dai fissati</translation>
    </message>
    <message>
        <source>until {end}</source>
        <translation>fino alle {end}</translation>
    </message>
    <message>
        <source>until {end}  ·  Next: {title} {start}</source>
        <translation>fino alle {end}  ·  Dopo: {title} {start}</translation>
    </message>
    <message>
        <source>UP NEXT  ·  {n}</source>
        <translation>A SEGUIRE  ·  {n}</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Aggiorna ora</translation>
    </message>
    <message>
        <source>Use my sync account</source>
        <translation>Usa il mio account di sincronizzazione</translation>
    </message>
    <message>
        <source>Use this profile</source>
        <translation>Usa questo profilo</translation>
    </message>
    <message>
        <source>Used when a stream offers several tracks</source>
        <translation>Usata quando un flusso offre più tracce</translation>
    </message>
    <message>
        <source>User-Agent</source>
        <translation>User-Agent</translation>
    </message>
    <message>
        <source>User-Agent, TMDB</source>
        <translation>User-Agent, TMDB</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nome utente</translation>
    </message>
    <message>
        <source>Username (needed to download)</source>
        <translation>Nome utente (serve per scaricare)</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>Version {version} is available</source>
        <translation>È disponibile la versione {version}</translation>
    </message>
    <message>
        <source>Version, platform and settings. No logins, addresses or keys.</source>
        <translation>Versione, piattaforma e impostazioni. Niente dati di accesso, indirizzi o chiavi.</translation>
    </message>
    <message>
        <source>Version, updates, support</source>
        <translation>Versione, aggiornamenti, assistenza</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Video output</source>
        <translation>Uscita video</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>Voice search</source>
        <translation>Ricerca vocale</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Wall</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Guarda</translation>
    </message>
    <message>
        <source>Watch again</source>
        <translation>Guarda di nuovo</translation>
    </message>
    <message>
        <source>Watch again from the start</source>
        <translation>Riguarda dall&apos;inizio</translation>
    </message>
    <message>
        <source>Watch channel</source>
        <translation>Guarda il canale</translation>
    </message>
    <message>
        <source>Watch from the archive</source>
        <translation>Guarda dall&apos;archivio</translation>
    </message>
    <message>
        <source>Watch from the start</source>
        <translation>Guarda dall&apos;inizio</translation>
    </message>
    <message>
        <source>Watch live</source>
        <translation>Guarda in diretta</translation>
    </message>
    <message>
        <source>Watch now</source>
        <translation>Guarda ora</translation>
    </message>
    <message>
        <source>WATCH ON</source>
        <translation>GUARDA SU</translation>
    </message>
    <message>
        <source>Watch page</source>
        <translation>Pagina di visione</translation>
    </message>
    <message>
        <source>Watch TV</source>
        <translation>Guarda la TV</translation>
    </message>
    <message>
        <source>Watch {name} now</source>
        <translation>Guarda {name} ora</translation>
    </message>
    <message>
        <source>WATCHED LATELY</source>
        <translation>VISTI DI RECENTE</translation>
    </message>
    <message>
        <source>Watching</source>
        <translation>Visione</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mer</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercoledì</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Benvenuto</translation>
    </message>
    <message>
        <source>What is on now</source>
        <translation>Cosa va in onda ora</translation>
    </message>
    <message>
        <source>What is synced</source>
        <translation>Cosa viene sincronizzato</translation>
    </message>
    <message>
        <source>What the player did last time, to find out why a video would not play</source>
        <translation>Cosa ha fatto il player l&apos;ultima volta, per capire perché un video non partiva</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>Novità</translation>
    </message>
    <message>
        <source>What&apos;s on, the schedule, other copies</source>
        <translation>Cosa va in onda, il palinsesto, altre copie</translation>
    </message>
    <message>
        <source>When a file marks its credits, offer the next episode as they start instead of when the file ends. Needs &quot;Play the next episode&quot; above.</source>
        <translation>Quando un file segna i titoli di coda, propone l&apos;episodio successivo al loro inizio invece che alla fine del file. Richiede &quot;Riproduci l&apos;episodio successivo&quot; qui sopra.</translation>
    </message>
    <message>
        <source>When a video has them</source>
        <translation>Quando un video li ha</translation>
    </message>
    <message>
        <source>When an episode ends, the next one starts after a 10 second countdown you can cancel</source>
        <translation>Quando un episodio finisce, il successivo parte dopo un conto alla rovescia di 10 secondi che puoi annullare</translation>
    </message>
    <message>
        <source>When Velmora opens and closes, a little after you change something, and every few minutes</source>
        <translation>All&apos;apertura e alla chiusura di Velmora, poco dopo che cambi qualcosa e ogni pochi minuti</translation>
    </message>
    <message>
        <source>Who is watching, Kids profiles, PIN lock</source>
        <translation>Chi guarda, profili Bambini, blocco con PIN</translation>
    </message>
    <message>
        <source>Who&apos;s watching?</source>
        <translation>Chi guarda?</translation>
    </message>
    <message>
        <source>Why it is here. </source>
        <translation>Perché è qui. </translation>
    </message>
    <message>
        <source>With a PIN set: Settings are locked while a Kids profile is in use, leaving a Kids profile asks for the PIN, and a profile marked &quot;Needs PIN&quot; asks for it too. A Kids profile shows only categories that look made for children, judged by their names. This is a family lock for a shared screen, not high security.</source>
        <translation>Con un PIN impostato: le Impostazioni sono bloccate mentre è in uso un profilo Bambini, uscire da un profilo Bambini chiede il PIN e anche un profilo segnato &quot;Needs PIN&quot; lo chiede. Un profilo Bambini mostra solo le categorie che sembrano fatte per bambini, a giudicare dal nome. È un blocco familiare per uno schermo condiviso, non un sistema di alta sicurezza.</translation>
    </message>
    <message>
        <source>With TV guide</source>
        <translation>Con guida TV</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>Elaborazione…</translation>
    </message>
    <message>
        <source>Works with Chromecast and TVs with Chromecast built in. The TV opens the stream itself, so a provider that allows one connection at a time will count two. Streams a Chromecast cannot play (some codecs, or a provider that checks the device) will fail. For AirPlay, use Screen Mirroring from the system menu.</source>
        <translation>Funziona con Chromecast e con le TV con Chromecast integrato. La TV apre il flusso da sola, quindi un provider che consente una connessione alla volta ne conterà due. I flussi che un Chromecast non può riprodurre (alcuni codec, o un provider che controlla il dispositivo) non funzioneranno. Per AirPlay, usa Duplicazione schermo dal menu di sistema.</translation>
    </message>
    <message>
        <source>Works with Chromecast and TVs with Chromecast built in. The TV opens the stream itself, so a provider that allows one connection at a time will count two. Streams a Chromecast cannot play (some codecs, or a provider that checks the device) will fail. The stream&apos;s address, with any login in it, is handed to the device.</source>
        <translation>Funziona con Chromecast e con le TV con Chromecast integrato. La TV apre il flusso da sola, quindi un provider che consente una connessione alla volta ne conterà due. I flussi che un Chromecast non può riprodurre (alcuni codec, o un provider che controlla il dispositivo) non funzioneranno. L&apos;indirizzo del flusso, con l&apos;eventuale accesso che contiene, viene consegnato al dispositivo.</translation>
    </message>
    <message>
        <source>Wrong PIN</source>
        <translation>PIN errato</translation>
    </message>
    <message>
        <source>Xtream</source>
        <translation>Xtream</translation>
    </message>
    <message>
        <source>Xtream login</source>
        <translation>Accesso Xtream</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Anno</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Ieri</translation>
    </message>
    <message>
        <source>You are all set. Your provider and everything else stay as they are.</source>
        <translation>È tutto pronto. Il tuo provider e tutto il resto restano come sono.</translation>
    </message>
    <message>
        <source>You can switch any time in Settings &gt; Appearance &gt; Layout.</source>
        <translation>Puoi cambiarlo quando vuoi in Impostazioni &gt; Aspetto &gt; Layout.</translation>
    </message>
    <message>
        <source>You have {version}. The update is downloaded and installed here, without opening a browser.</source>
        <translation>Hai la {version}. L&apos;aggiornamento viene scaricato e installato qui, senza aprire il browser.</translation>
    </message>
    <message>
        <source>Your account and everything the server keeps for it are deleted for good. Your devices keep their own data. Type your password to confirm.</source>
        <translation>Il tuo account e tutto ciò che il server conserva per esso vengono eliminati per sempre. I tuoi dispositivi mantengono i propri dati. Scrivi la password per confermare.</translation>
    </message>
    <message>
        <source>Your browser decides the decoder, buffering, languages and shaders. Use a desktop or mobile app for those options.</source>
        <translation>Il browser decide decoder, buffering, lingue e shader. Usa un&apos;app desktop o mobile per queste opzioni.</translation>
    </message>
    <message>
        <source>Your login travels over your home network only, unencrypted.</source>
        <translation>I tuoi dati di accesso viaggiano solo sulla rete di casa, senza cifratura.</translation>
    </message>
    <message>
        <source>Your login travels over your home network only.</source>
        <translation>I tuoi dati di accesso viaggiano solo sulla rete di casa.</translation>
    </message>
    <message>
        <source>Your phone sent this source. Add it?</source>
        <translation>Il telefono ha inviato questa sorgente. Vuoi aggiungerla?</translation>
    </message>
    <message>
        <source>Your saved settings could not be read. Velmora started afresh and kept the damaged file.</source>
        <translation>Non è stato possibile leggere le impostazioni salvate. Velmora è ripartito da zero e ha conservato il file danneggiato.</translation>
    </message>
    <message>
        <source>Your screen</source>
        <translation>Il tuo schermo</translation>
    </message>
    <message>
        <source>{layout} paints its own backdrop, so only the accent changes there.</source>
        <translation>{layout} disegna il proprio sfondo, quindi lì cambia solo l&apos;accento.</translation>
    </message>
    <message>
        <source>{live} channels · {movies} movies · {series} series</source>
        <translation>{live} canali · {movies} film · {series} serie</translation>
    </message>
    <message>
        <source>{name}  ·  press OK to watch</source>
        <translation>{name}  ·  premi OK per guardare</translation>
    </message>
    <message>
        <source>{name}  ·  tap to watch</source>
        <translation>{name}  ·  tocca per guardare</translation>
    </message>
    <message>
        <source>{n} days ago</source>
        <translation>{n} giorni fa</translation>
    </message>
    <message>
        <source>{n} episodes · {seen} watched</source>
        <translation>{n} episodi · {seen} visti</translation>
    </message>
    <message>
        <source>{n} h ago</source>
        <translation>{n} h fa</translation>
    </message>
    <message>
        <source>{n} min ago</source>
        <translation>{n} min fa</translation>
    </message>
    <message>
        <source>{n} result</source>
        <translation>{n} risultato</translation>
    </message>
    <message>
        <source>{n} results</source>
        <translation>{n} risultati</translation>
    </message>
    <message>
        <source>  ·  in use</source>
        <translation>  ·  in uso</translation>
    </message>
    <message>
        <source> · {n} hidden by filter</source>
        <translation> · {n} nascosti dal filtro</translation>
    </message>
    <message>
        <source>↑↓ move   OK open   hold OK save</source>
        <translation>↑↓ sposta   OK apri   tieni OK salva</translation>
    </message>
    <message>
        <source>▲ ▼  CHANNEL</source>
        <translation>▲ ▼  CANALE</translation>
    </message>
    <message>
        <source>▲▼  Move      OK  Open      ◀  Back</source>
        <translation>▲▼  Sposta      OK  Apri      ◀  Indietro</translation>
    </message>
    <message>
        <source>themoviedb.org &gt; Settings &gt; API</source>
        <translation>themoviedb.org &gt; Settings &gt; API</translation>
    </message>
    <message>
        <source>3 seconds</source>
        <translation>3 secondi</translation>
    </message>
    <message>
        <source>8 seconds</source>
        <translation>8 secondi</translation>
    </message>
    <message>
        <source>15 seconds</source>
        <translation>15 secondi</translation>
    </message>
    <message>
        <source>30 seconds</source>
        <translation>30 secondi</translation>
    </message>
    <message>
        <source>60 seconds</source>
        <translation>60 secondi</translation>
    </message>
    <message>
        <source>2 minutes</source>
        <translation>2 minuti</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 minuti</translation>
    </message>
    <message>
        <source>6 PM</source>
        <translation>ore 18</translation>
    </message>
    <message>
        <source>7 PM</source>
        <translation>ore 19</translation>
    </message>
    <message>
        <source>8 PM</source>
        <translation>ore 20</translation>
    </message>
    <message>
        <source>9 PM</source>
        <translation>ore 21</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>Sempre</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Nascosta</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Basso</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Attivo</translation>
    </message>
    <message>
        <source>Where I left off</source>
        <translation>Da dove ero rimasto</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabo</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Olandese</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polacco</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russo</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Turco</translation>
    </message>
    <message>
        <source>Could not update the saved copy: {error}</source>
        <translation>Impossibile aggiornare la copia salvata: {error}</translation>
    </message>
    <message>
        <source>Saved library cleared</source>
        <translation>Libreria salvata cancellata</translation>
    </message>
    <message>
        <source>Showing the copy saved {age}; updating it now.</source>
        <translation>Mostro la copia salvata {age}; la sto aggiornando.</translation>
    </message>
    <message>
        <source>Own My List, history and resume positions</source>
        <translation>La sua La mia lista, cronologia e punti di ripresa</translation>
    </message>
    <message>
        <source>Sources</source>
        <translation>Sorgenti</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Ripristina</translation>
    </message>
</context>
</TS>
