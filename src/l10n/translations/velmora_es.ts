<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Velmora</name>
    <message>
        <source> + {n} more</source>
        <translation> y {n} más</translation>
    </message>
    <message>
        <source>-{t} behind live</source>
        <translation>-{t} respecto al directo</translation>
    </message>
    <message>
        <source>1 min before</source>
        <translation>1 min antes</translation>
    </message>
    <message>
        <source>10 min before</source>
        <translation>10 min antes</translation>
    </message>
    <message>
        <source>10 seconds</source>
        <translation>10 segundos</translation>
    </message>
    <message>
        <source>15 min before</source>
        <translation>15 min antes</translation>
    </message>
    <message>
        <source>1×</source>
        <translation>1×</translation>
    </message>
    <message>
        <source>24-hour clock</source>
        <translation>Formato de 24 horas</translation>
    </message>
    <message>
        <source>30 min before</source>
        <translation>30 min antes</translation>
    </message>
    <message>
        <source>5 min before</source>
        <translation>5 min antes</translation>
    </message>
    <message>
        <source>5 seconds</source>
        <translation>5 segundos</translation>
    </message>
    <message>
        <source>7 and up</source>
        <translation>Mayores de 7</translation>
    </message>
    <message>
        <source>8 and up</source>
        <translation>Mayores de 8</translation>
    </message>
    <message>
        <source>90 seconds</source>
        <translation>90 segundos</translation>
    </message>
    <message>
        <source>A collection is a list you name, like &quot;Friday movie night&quot; or &quot;Kids&quot;.
Open a movie or a series and choose Add to collection.</source>
        <translation>Una colección es una lista con el nombre que quieras, como &quot;Noche de cine del viernes&quot; o &quot;Niños&quot;.
Abre una película o una serie y elige Añadir a una colección.</translation>
    </message>
    <message>
        <source>A couple of quick choices about your screen and how the app looks.</source>
        <translation>Un par de elecciones rápidas sobre tu pantalla y el aspecto de la app.</translation>
    </message>
    <message>
        <source>A deck of picks for tonight. Skip, save or play with four keys, or swipe on a phone.</source>
        <translation>Una baraja de propuestas para esta noche. Descarta, guarda o reproduce con cuatro teclas, o desliza en el móvil.</translation>
    </message>
    <message>
        <source>A few playback defaults.</source>
        <translation>Algunos valores de reproducción predeterminados.</translation>
    </message>
    <message>
        <source>A launcher of big colored tiles, with what you were watching underneath. Nothing to learn.</source>
        <translation>Un lanzador de grandes recuadros de colores, con lo que estabas viendo debajo. Nada que aprender.</translation>
    </message>
    <message>
        <source>A live channel playing in the top half and a strip of channels under it. Move along the strip to surf; OK goes full screen.</source>
        <translation>Un canal en directo en la mitad superior y una tira de canales debajo. Muévete por la tira para cambiar de canal; OK pasa a pantalla completa.</translation>
    </message>
    <message>
        <source>A movie or episode pauses when the tab or window is hidden or the app goes to the background, and carries on when you come back. One you paused yourself stays paused.</source>
        <translation>Una película o un episodio se pausa cuando la pestaña o la ventana se oculta o la app pasa a segundo plano, y sigue cuando vuelves. Lo que pausaste tú sigue en pausa.</translation>
    </message>
    <message>
        <source>A playlist address. Links that contain a username and password work too.</source>
        <translation>La dirección de una lista. También sirven los enlaces que incluyen usuario y contraseña.</translation>
    </message>
    <message>
        <source>A poster wall. The focused title gets a details panel; navigation is one pill.</source>
        <translation>Un muro de pósteres. El título seleccionado muestra un panel de detalles; la navegación es una sola píldora.</translation>
    </message>
    <message>
        <source>A prompt. Type to find channels, movies and series as you type, or start with a slash for a command. Plain and fast.</source>
        <translation>Una línea de comandos. Escribe y verás canales, películas y series al instante, o empieza con una barra para un comando. Sencillo y rápido.</translation>
    </message>
    <message>
        <source>A to Z</source>
        <translation>De la A a la Z</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Accent color</source>
        <translation>Color de acento</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Add &quot;{name}&quot; to</source>
        <translation>Añadir &quot;{name}&quot; a</translation>
    </message>
    <message>
        <source>Add a profile</source>
        <translation>Añadir un perfil</translation>
    </message>
    <message>
        <source>Add another source</source>
        <translation>Añadir otra fuente</translation>
    </message>
    <message>
        <source>Add anyway</source>
        <translation>Añadir de todos modos</translation>
    </message>
    <message>
        <source>Add custom</source>
        <translation>Añadir personalizado</translation>
    </message>
    <message>
        <source>Add custom shader</source>
        <translation>Añadir shader personalizado</translation>
    </message>
    <message>
        <source>Add free public channels</source>
        <translation>Añadir canales públicos gratuitos</translation>
    </message>
    <message>
        <source>Add to a collection</source>
        <translation>Añadir a una colección</translation>
    </message>
    <message>
        <source>Add to My List</source>
        <translation>Añadir a Mi lista</translation>
    </message>
    <message>
        <source>Add to My list</source>
        <translation>Añadir a Mi lista</translation>
    </message>
    <message>
        <source>Add your OpenSubtitles API key under Settings &gt; Network first.</source>
        <translation>Primero añade tu clave de API de OpenSubtitles en Ajustes &gt; Red.</translation>
    </message>
    <message>
        <source>Add your OpenSubtitles API key under Settings &gt; Playback first.</source>
        <translation>Primero añade tu clave de API de OpenSubtitles en Ajustes &gt; Reproducción.</translation>
    </message>
    <message>
        <source>Added to My list</source>
        <translation>Añadido a Mi lista</translation>
    </message>
    <message>
        <source>Age rating</source>
        <translation>Clasificación por edades</translation>
    </message>
    <message>
        <source>ALL</source>
        <translation>TODO</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>All done for today</source>
        <translation>Se acabó por hoy</translation>
    </message>
    <message>
        <source>All favourites are removed.</source>
        <translation>Se quitan todos los favoritos.</translation>
    </message>
    <message>
        <source>All sport</source>
        <translation>Todo el deporte</translation>
    </message>
    <message>
        <source>Alphabetical channels, movies, series and categories instead of the provider&apos;s order</source>
        <translation>Canales, películas, series y categorías por orden alfabético en lugar del orden del proveedor</translation>
    </message>
    <message>
        <source>Already live</source>
        <translation>Ya en directo</translation>
    </message>
    <message>
        <source>Also show this source in the library</source>
        <translation>Mostrar también esta fuente en la biblioteca</translation>
    </message>
    <message>
        <source>An evening planner. One timeline of what is on now, what starts later, what you are halfway through and what you saved.</source>
        <translation>Un planificador de la noche. Una sola línea de tiempo con lo que se emite ahora, lo que empieza después, lo que tienes a medias y lo que guardaste.</translation>
    </message>
    <message>
        <source>An Xtream login (server, username, password) or an M3U playlist link.</source>
        <translation>Un acceso Xtream (servidor, usuario, contraseña) o el enlace de una lista M3U.</translation>
    </message>
    <message>
        <source>Android asks you to allow Velmora to install apps, once. Turn on &quot;Allow from this source&quot; on the next screen, press Back to return here, then tap Continue.</source>
        <translation>Android te pide una sola vez que permitas a Velmora instalar apps. Activa &quot;Permitir de esta fuente&quot; en la siguiente pantalla, pulsa Atrás para volver aquí y toca Continuar.</translation>
    </message>
    <message>
        <source>Android TV and Google TV: shows the films and episodes you are partway through as a row on the TV home screen, so one press picks up where you stopped. Other devices ignore this.</source>
        <translation>Android TV y Google TV: muestra las películas y episodios que tienes a medias como una fila en la pantalla de inicio de la TV, para seguir donde lo dejaste con una sola pulsación. Los demás dispositivos lo ignoran.</translation>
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
        <translation>Página de anime</translation>
    </message>
    <message>
        <source>Another device emptied My List, so this one kept it.</source>
        <translation>Otro dispositivo vació Mi lista, así que este la ha conservado.</translation>
    </message>
    <message>
        <source>The sync server no longer held what this device had synced, so this device kept its data and sent it back.</source>
        <translation>El servidor de sincronización ya no tenía lo que este dispositivo había sincronizado, así que este dispositivo conservó sus datos y los volvió a enviar.</translation>
    </message>
    <message>
        <source>The sync server&apos;s answer would have removed all your sources and profiles, so this device kept them.</source>
        <translation>El servidor de sincronización habría quitado todas tus fuentes y perfiles, así que este dispositivo los ha conservado.</translation>
    </message>
    <message>
        <source>The sync server&apos;s answer would have removed all your sources, so this device kept them.</source>
        <translation>El servidor de sincronización habría quitado todas tus fuentes, así que este dispositivo las ha conservado.</translation>
    </message>
    <message>
        <source>The sync server&apos;s answer would have removed all your profiles, so this device kept them.</source>
        <translation>El servidor de sincronización habría quitado todos tus perfiles, así que este dispositivo los ha conservado.</translation>
    </message>
    <message>
        <source>Too many wrong PINs were sent, so this pairing is locked. Start again for a new code.</source>
        <translation>Se enviaron demasiados PIN incorrectos, así que este emparejamiento está bloqueado. Empieza de nuevo para obtener un código nuevo.</translation>
    </message>
    <message>
        <source>Any category</source>
        <translation>Cualquier categoría</translation>
    </message>
    <message>
        <source>Any rating</source>
        <translation>Cualquier valoración</translation>
    </message>
    <message>
        <source>API key</source>
        <translation>Clave de API</translation>
    </message>
    <message>
        <source>App icon</source>
        <translation>Icono de la app</translation>
    </message>
    <message>
        <source>App language</source>
        <translation>Idioma de la app</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>ARCHIVE</source>
        <translation>ARCHIVO</translation>
    </message>
    <message>
        <source>As in Settings</source>
        <translation>Como en Ajustes</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>Al menos 8 caracteres</translation>
    </message>
    <message>
        <source>AUDIO</source>
        <translation>SONIDO</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>Audio &amp; subtitles</source>
        <translation>Audio y subtítulos</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Auto shows it in the menus when your library has anime. On always shows it, Off hides it.</source>
        <translation>Auto lo muestra en los menús cuando tu biblioteca tiene anime. Si lo activas, se muestra siempre; si lo desactivas, se oculta.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Back to defaults. Sources, My List and history are kept.</source>
        <translation>Vuelve a los valores predeterminados. Se conservan las fuentes, Mi lista y el historial.</translation>
    </message>
    <message>
        <source>Back to live</source>
        <translation>Volver al directo</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>Background box</source>
        <translation>Recuadro de fondo</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Copia de seguridad</translation>
    </message>
    <message>
        <source>Backup, history, reset</source>
        <translation>Copia de seguridad, historial, restablecer</translation>
    </message>
    <message>
        <source>Bento</source>
        <translation>Bento</translation>
    </message>
    <message>
        <source>Best match</source>
        <translation>Mejor coincidencia</translation>
    </message>
    <message>
        <source>Big type and almost no posters. A list of words that opens what is inside. Light to run.</source>
        <translation>Letra grande y casi sin pósteres. Una lista de palabras que abre lo que contiene. Ligero.</translation>
    </message>
    <message>
        <source>Bigger posters show fewer per row</source>
        <translation>Con pósteres más grandes caben menos por fila</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Tasa de bits</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>Bring your own provider</source>
        <translation>Trae tu propio proveedor</translation>
    </message>
    <message>
        <source>Bring your own provider. We just play it.</source>
        <translation>Trae tu propio proveedor. Nosotros solo lo reproducimos.</translation>
    </message>
    <message>
        <source>Browse free public channels</source>
        <translation>Explorar canales públicos gratuitos</translation>
    </message>
    <message>
        <source>Browse public lists by category, country or language and add as many as you like</source>
        <translation>Explora listas públicas por categoría, país o idioma y añade todas las que quieras</translation>
    </message>
    <message>
        <source>Browse series</source>
        <translation>Explorar series</translation>
    </message>
    <message>
        <source>Browser playback</source>
        <translation>Reproducción en el navegador</translation>
    </message>
    <message>
        <source>Browsers do not allow changing this.</source>
        <translation>Los navegadores no permiten cambiar esto.</translation>
    </message>
    <message>
        <source>Browsing</source>
        <translation>Navegación</translation>
    </message>
    <message>
        <source>Built around channels and what is on now.</source>
        <translation>Centrados en los canales y en lo que se emite ahora.</translation>
    </message>
    <message>
        <source>Cable Box</source>
        <translation>Cable Box</translation>
    </message>
    <message>
        <source>Cable Box and Mosaic play their channels right on the home screen. Turn this off if your device stutters.</source>
        <translation>Cable Box y Mosaic reproducen sus canales directamente en la pantalla de inicio. Desactívalo si tu dispositivo va a tirones.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cast</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Cast to TV</source>
        <translation>Enviar a la TV</translation>
    </message>
    <message>
        <source>Cast: {names}</source>
        <translation>Reparto: {names}</translation>
    </message>
    <message>
        <source>Casting to {name}</source>
        <translation>Enviando a {name}</translation>
    </message>
    <message>
        <source>Casting. Playing here is paused.</source>
        <translation>Enviando. La reproducción aquí está en pausa.</translation>
    </message>
    <message>
        <source>Catch-up</source>
        <translation>Diferido</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categorías</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>Change anything later</source>
        <translation>Puedes cambiarlo todo más tarde</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Cambiar contraseña</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>Cambiar PIN</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Channel check</source>
        <translation>Comprobación de canales</translation>
    </message>
    <message>
        <source>Channel details</source>
        <translation>Detalles del canal</translation>
    </message>
    <message>
        <source>Channel name or number</source>
        <translation>Nombre o número del canal</translation>
    </message>
    <message>
        <source>Channel options</source>
        <translation>Opciones del canal</translation>
    </message>
    <message>
        <source>Channel-first. Categories, a numbered channel list with what is on now, and a details pane.</source>
        <translation>Primero los canales. Categorías, una lista numerada de canales con lo que se emite ahora y un panel de detalles.</translation>
    </message>
    <message>
        <source>CHANNELS</source>
        <translation>CANALES</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canales</translation>
    </message>
    <message>
        <source>Channels you renamed, hid or pinned to the top. Undo any of them here.</source>
        <translation>Canales que renombraste, ocultaste o fijaste arriba. Deshaz cualquiera de esos cambios aquí.</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Capítulos</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>Carbón</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Check live channels</source>
        <translation>Comprobar canales en directo</translation>
    </message>
    <message>
        <source>Check the Lumbra address in Settings &gt; Appearance.</source>
        <translation>Revisa la dirección de Lumbra en Ajustes &gt; Apariencia.</translation>
    </message>
    <message>
        <source>Check your connection, then try again.</source>
        <translation>Revisa tu conexión y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Comprobando...</translation>
    </message>
    <message>
        <source>Checking… {done} of {total}</source>
        <translation>Comprobando… {done} de {total}</translation>
    </message>
    <message>
        <source>Checks DNS, IPv4 and IPv6 and an HTTP request to your provider. No logins are shown.</source>
        <translation>Comprueba DNS, IPv4 e IPv6 y una petición HTTP a tu proveedor. No se muestra ningún dato de acceso.</translation>
    </message>
    <message>
        <source>Choose a new PIN</source>
        <translation>Elige un PIN nuevo</translation>
    </message>
    <message>
        <source>Choose how Velmora is laid out. The colors change right away.</source>
        <translation>Elige la disposición de Velmora. Los colores cambian al instante.</translation>
    </message>
    <message>
        <source>Cinematic. One big feature on Home, a slim icon rail, rows of posters.</source>
        <translation>Cinematográfico. Un gran destacado en Inicio, una barra fina de iconos y filas de pósteres.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Clear &quot;continue watching&quot;</source>
        <translation>Borrar &quot;seguir viendo&quot;</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Borrar todo</translation>
    </message>
    <message>
        <source>Clear filters</source>
        <translation>Quitar filtros</translation>
    </message>
    <message>
        <source>Clear image cache</source>
        <translation>Vaciar la caché de imágenes</translation>
    </message>
    <message>
        <source>Clear My List</source>
        <translation>Vaciar Mi lista</translation>
    </message>
    <message>
        <source>Clear saved library</source>
        <translation>Borrar la biblioteca guardada</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close mini player</source>
        <translation>Cerrar el minirreproductor</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Colección</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Colecciones</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source>Coming up</source>
        <translation>Próximamente</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>Compacto</translation>
    </message>
    <message>
        <source>Confirm the install on the screen Android shows. Velmora reopens when it is done.</source>
        <translation>Confirma la instalación en la pantalla que muestra Android. Velmora se volverá a abrir al terminar.</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Connect my provider</source>
        <translation>Conectar mi proveedor</translation>
    </message>
    <message>
        <source>Connect your provider</source>
        <translation>Conecta tu proveedor</translation>
    </message>
    <message>
        <source>Connection test</source>
        <translation>Prueba de conexión</translation>
    </message>
    <message>
        <source>Connection to {host}</source>
        <translation>Conexión con {host}</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>Container</source>
        <translation>Contenedor</translation>
    </message>
    <message>
        <source>CONTINUE</source>
        <translation>CONTINUAR</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>CONTINUE WATCHING</source>
        <translation>SEGUIR VIENDO</translation>
    </message>
    <message>
        <source>Continue watching</source>
        <translation>Seguir viendo</translation>
    </message>
    <message>
        <source>Continue watching on the home screen</source>
        <translation>Seguir viendo en la pantalla de inicio</translation>
    </message>
    <message>
        <source>Control Room</source>
        <translation>Control Room</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Controles</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>COPY</source>
        <translation>COPIA</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy backup to clipboard</source>
        <translation>Copiar la copia de seguridad al portapapeles</translation>
    </message>
    <message>
        <source>Copy diagnostics</source>
        <translation>Copiar diagnóstico</translation>
    </message>
    <message>
        <source>Copy log</source>
        <translation>Copiar registro</translation>
    </message>
    <message>
        <source>Could not load TMDB.</source>
        <translation>No se pudo cargar TMDB.</translation>
    </message>
    <message>
        <source>Could not start the mini player.</source>
        <translation>No se pudo iniciar el minirreproductor.</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Países</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>COUNTRY (PICK AS MANY AS YOU LIKE)</source>
        <translation>PAÍS (ELIGE TODOS LOS QUE QUIERAS)</translation>
    </message>
    <message>
        <source>Create account</source>
        <translation>Crear cuenta</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Crear una cuenta</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Creada por</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Contraseña actual</translation>
    </message>
    <message>
        <source>Current PIN</source>
        <translation>PIN actual</translation>
    </message>
    <message>
        <source>Current source</source>
        <translation>Fuente actual</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Custom shader</source>
        <translation>Shader personalizado</translation>
    </message>
    <message>
        <source>Custom User-Agent</source>
        <translation>User-Agent personalizado</translation>
    </message>
    <message>
        <source>Data &amp; backup</source>
        <translation>Datos y copia de seguridad</translation>
    </message>
    <message>
        <source>DAY</source>
        <translation>DÍA</translation>
    </message>
    <message>
        <source>Daylight</source>
        <translation>Daylight</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Diciembre</translation>
    </message>
    <message>
        <source>Decide for me</source>
        <translation>Decide por mí</translation>
    </message>
    <message>
        <source>Deck</source>
        <translation>Deck</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>Decodificador</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Default movie speed</source>
        <translation>Velocidad predeterminada de las películas</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Delete &quot;{name}&quot;?</source>
        <translation>¿Eliminar &quot;{name}&quot;?</translation>
    </message>
    <message>
        <source>Delete the account</source>
        <translation>Eliminar la cuenta</translation>
    </message>
    <message>
        <source>Delete the account?</source>
        <translation>¿Eliminar la cuenta?</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Device language</source>
        <translation>Idioma del dispositivo</translation>
    </message>
    <message>
        <source>Directed by</source>
        <translation>Dirigida por</translation>
    </message>
    <message>
        <source>Director</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Discover</source>
        <translation>Descubrir</translation>
    </message>
    <message>
        <source>Discover needs a TMDB key. Add yours in Settings &gt; Network &amp; metadata.</source>
        <translation>Descubrir necesita una clave de TMDB. Añade la tuya en Ajustes &gt; Red y metadatos.</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Distance from bottom</source>
        <translation>Distancia desde abajo</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Downloading {version}</source>
        <translation>Descargando {version}</translation>
    </message>
    <message>
        <source>Drifting posters when nothing has been pressed for a while and nothing is playing. Auto is 10 minutes on a TV and off elsewhere.</source>
        <translation>Pósteres a la deriva cuando no se ha pulsado nada durante un rato y no se reproduce nada. Auto son 10 minutos en una TV y desactivado en los demás dispositivos.</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>e.g. MyPlayer/1.0</source>
        <translation>p. ej. MyPlayer/1.0</translation>
    </message>
    <message>
        <source>Each profile keeps its own My List, history and resume positions</source>
        <translation>Cada perfil tiene su propia Mi lista, historial y puntos de reanudación</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Edited channels</source>
        <translation>Canales editados</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Vacío</translation>
    </message>
    <message>
        <source>Enabled shaders run top to bottom. Drag to change the order. Changes apply to the next video and live in the player&apos;s Shaders menu.</source>
        <translation>Los shaders activados se aplican de arriba abajo. Arrastra para cambiar el orden. Los cambios se aplican al siguiente vídeo y están en el menú Shaders del reproductor.</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>Another source is already saved as %1. Choose another name.</source>
        <translation>Ya hay otra fuente guardada como %1. Elige otro nombre.</translation>
    </message>
    <message>
        <source>Enter a server address first.</source>
        <translation>Primero introduce la dirección de un servidor.</translation>
    </message>
    <message>
        <source>Enter it again</source>
        <translation>Vuelve a introducirlo</translation>
    </message>
    <message>
        <source>Enter PIN</source>
        <translation>Introduce el PIN</translation>
    </message>
    <message>
        <source>Enter the PIN  </source>
        <translation>Introduce el PIN  </translation>
    </message>
    <message>
        <source>Episodes</source>
        <translation>Episodios</translation>
    </message>
    <message>
        <source>Every option on these pages returns to its default.</source>
        <translation>Todas las opciones de estas páginas vuelven a su valor predeterminado.</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Para cada día</translation>
    </message>
    <message>
        <source>Everything here lives in Settings. Skip setup if you like.</source>
        <translation>Todo esto está también en Ajustes. Puedes saltarte la configuración si quieres.</translation>
    </message>
    <message>
        <source>EXPERIMENTAL</source>
        <translation>EN PRUEBAS</translation>
    </message>
    <message>
        <source>Extra large</source>
        <translation>Muy grande</translation>
    </message>
    <message>
        <source>Facts</source>
        <translation>Ficha</translation>
    </message>
    <message>
        <source>Faster channel start</source>
        <translation>Inicio de canal más rápido</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>Featured</source>
        <translation>Destacado</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Febrero</translation>
    </message>
    <message>
        <source>Fetch channels, movies and series again</source>
        <translation>Volver a obtener canales, películas y series</translation>
    </message>
    <message>
        <source>Few things on screen, easy to learn.</source>
        <translation>Pocas cosas en pantalla, fácil de aprender.</translation>
    </message>
    <message>
        <source>Fill in missing posters</source>
        <translation>Completar pósteres que faltan</translation>
    </message>
    <message>
        <source>Fill in your login and tap Send to TV.</source>
        <translation>Rellena tus datos de acceso y toca Send to TV.</translation>
    </message>
    <message>
        <source>Fill the screen</source>
        <translation>Llenar la pantalla</translation>
    </message>
    <message>
        <source>Filter channels</source>
        <translation>Filtrar canales</translation>
    </message>
    <message>
        <source>Filter {noun}</source>
        <translation>Filtrar {noun}</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtros</translation>
    </message>
    <message>
        <source>Filters, sorting, clock</source>
        <translation>Filtros, orden, reloj</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Find movies and shows to watch. It opens in your browser on this device.</source>
        <translation>Encuentra películas y series para ver. Se abre en el navegador de este dispositivo.</translation>
    </message>
    <message>
        <source>find something, or type /</source>
        <translation>busca algo o escribe /</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>Bosque</translation>
    </message>
    <message>
        <source>Forget check results</source>
        <translation>Olvidar los resultados de la comprobación</translation>
    </message>
    <message>
        <source>Forget my skips</source>
        <translation>Olvidar lo que descarté</translation>
    </message>
    <message>
        <source>Forget resume positions</source>
        <translation>Olvidar los puntos de reanudación</translation>
    </message>
    <message>
        <source>Four channel tiles at once with the sound on one of them. Made for sport and news days.</source>
        <translation>Cuatro canales a la vez con el sonido en uno de ellos. Pensado para días de deporte y de noticias.</translation>
    </message>
    <message>
        <source>Four digits. It guards Kids profiles and locked profiles.</source>
        <translation>Cuatro dígitos. Protege los perfiles infantiles y los perfiles bloqueados.</translation>
    </message>
    <message>
        <source>Four digits. Locks Settings while a Kids profile is in use</source>
        <translation>Cuatro dígitos. Bloquea Ajustes mientras se usa un perfil infantil</translation>
    </message>
    <message>
        <source>Free public channels</source>
        <translation>Canales públicos gratuitos</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Francés</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Vie</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Viernes</translation>
    </message>
    <message>
        <source>Friday movie night</source>
        <translation>Noche de cine del viernes</translation>
    </message>
    <message>
        <source>From the beginning</source>
        <translation>Desde el principio</translation>
    </message>
    <message>
        <source>From the start</source>
        <translation>Desde el inicio</translation>
    </message>
    <message>
        <source>Frosted panels floating over a soft colored backdrop, with a small dock at the bottom.</source>
        <translation>Paneles esmerilados que flotan sobre un fondo de color suave, con un pequeño dock abajo.</translation>
    </message>
    <message>
        <source>Full details</source>
        <translation>Todos los detalles</translation>
    </message>
    <message>
        <source>Full HD</source>
        <translation>Full HD</translation>
    </message>
    <message>
        <source>Full player</source>
        <translation>Reproductor completo</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Género</translation>
    </message>
    <message>
        <source>Genres</source>
        <translation>Géneros</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Alemán</translation>
    </message>
    <message>
        <source>Get a free TMDB key</source>
        <translation>Consigue una clave gratuita de TMDB</translation>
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
        <translation>Volver a {name}</translation>
    </message>
    <message>
        <source>Good afternoon</source>
        <translation>Buenas tardes</translation>
    </message>
    <message>
        <source>Good evening</source>
        <translation>Buenas noches</translation>
    </message>
    <message>
        <source>Good morning</source>
        <translation>Buenos días</translation>
    </message>
    <message>
        <source>Good night</source>
        <translation>Buenas noches</translation>
    </message>
    <message>
        <source>Grown-ups</source>
        <translation>Adultos</translation>
    </message>
    <message>
        <source>Grown-ups only</source>
        <translation>Solo adultos</translation>
    </message>
    <message>
        <source>GUIDE</source>
        <translation>GUÍA</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Guía</translation>
    </message>
    <message>
        <source>Guide failed: {error}</source>
        <translation>Error en la guía: {error}</translation>
    </message>
    <message>
        <source>Guide id</source>
        <translation>ID de la guía</translation>
    </message>
    <message>
        <source>Handing the update to Android…</source>
        <translation>Pasando la actualización a Android…</translation>
    </message>
    <message>
        <source>Hardware (recommended)</source>
        <translation>Hardware (recomendado)</translation>
    </message>
    <message>
        <source>Hardware is faster and cooler. Use Software if playback crashes or the picture glitches</source>
        <translation>Hardware es más rápido y calienta menos. Usa Software si la reproducción falla o la imagen tiene fallos</translation>
    </message>
    <message>
        <source>Hardware surface is smoothest for movies on Fire TV and Android TV, but cannot draw embedded subtitles or shaders. Compatible goes through the GPU. Automatic uses the surface on TVs</source>
        <translation>La superficie de hardware es la más fluida para películas en Fire TV y Android TV, pero no puede dibujar subtítulos incrustados ni shaders. Compatible pasa por la GPU. Automático usa la superficie en las TV</translation>
    </message>
    <message>
        <source>Hide adult categories</source>
        <translation>Ocultar categorías para adultos</translation>
    </message>
    <message>
        <source>Hide controls after</source>
        <translation>Ocultar controles tras</translation>
    </message>
    <message>
        <source>Hide offline channels</source>
        <translation>Ocultar canales sin conexión</translation>
    </message>
    <message>
        <source>Hide player</source>
        <translation>Ocultar reproductor</translation>
    </message>
    <message>
        <source>Hide this channel</source>
        <translation>Ocultar este canal</translation>
    </message>
    <message>
        <source>Hides categories named adult, XXX or 18+ everywhere. A convenience filter, not a parental lock.</source>
        <translation>Oculta en todas partes las categorías llamadas adult, XXX o 18+. Es un filtro práctico, no un control parental.</translation>
    </message>
    <message>
        <source>Higher means fewer stalls on weak connections but slower channel start</source>
        <translation>Un valor más alto evita cortes en conexiones débiles pero los canales tardan más en empezar</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Home is a board of flat colored tiles: continue, live now, a guide strip, your list and search.</source>
        <translation>Inicio es un tablero de recuadros planos de colores: seguir viendo, en directo ahora, una tira de la guía, tu lista y la búsqueda.</translation>
    </message>
    <message>
        <source>Home is one sentence you fill in: &quot;Tonight I feel like a movie that is funny, under 2 hours.&quot; Matching titles appear underneath.</source>
        <translation>Inicio es una frase que completas: &quot;Esta noche me apetece ver una película divertida, de menos de 2 horas.&quot; Los títulos que encajan aparecen debajo.</translation>
    </message>
    <message>
        <source>How long before a programme starts</source>
        <translation>Cuánto antes de que empiece un programa</translation>
    </message>
    <message>
        <source>How much fits on the TV</source>
        <translation>Cuánto cabe en la TV</translation>
    </message>
    <message>
        <source>How much fits on the TV screen. Smaller sizes show more; use Larger if text is hard to read from the couch. Applies in TV mode</source>
        <translation>Cuánto cabe en la pantalla de la TV. Los tamaños más pequeños muestran más; usa Más grande si cuesta leer el texto desde el sofá. Se aplica en el modo TV</translation>
    </message>
    <message>
        <source>How video fills the screen. The player button changes it for the video you are watching.</source>
        <translation>Cómo llena el vídeo la pantalla. El botón del reproductor lo cambia para el vídeo que estás viendo.</translation>
    </message>
    <message>
        <source>Hub</source>
        <translation>Hub</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>I feel like a</source>
        <translation>Me apetece ver</translation>
    </message>
    <message>
        <source>If one does not arrive, check that notifications are allowed for Velmora in the system settings.</source>
        <translation>Si no llega ninguno, comprueba que las notificaciones de Velmora estén permitidas en los ajustes del sistema.</translation>
    </message>
    <message>
        <source>In a collection</source>
        <translation>En una colección</translation>
    </message>
    <message>
        <source>In My List</source>
        <translation>En Mi lista</translation>
    </message>
    <message>
        <source>In My list</source>
        <translation>En Mi lista</translation>
    </message>
    <message>
        <source>In your library</source>
        <translation>En tu biblioteca</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Installing. Velmora closes and opens again by itself.</source>
        <translation>Instalando. Velmora se cerrará y se volverá a abrir solo.</translation>
    </message>
    <message>
        <source>It is bedtime. See you tomorrow!</source>
        <translation>Es hora de dormir. ¡Hasta mañana!</translation>
    </message>
    <message>
        <source>Its My List, history and resume positions are deleted from this device.</source>
        <translation>Su Mi lista, su historial y sus puntos de reanudación se eliminan de este dispositivo.</translation>
    </message>
    <message>
        <source>Its own layout, text size, languages, subtitles and filters</source>
        <translation>Su propio diseño, tamaño de texto, idiomas, subtítulos y filtros</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Enero</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Julio</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Junio</translation>
    </message>
    <message>
        <source>just now</source>
        <translation>ahora mismo</translation>
    </message>
    <message>
        <source>Keep watching</source>
        <translation>Sigue viendo</translation>
    </message>
    <message>
        <source>Keep watching: {name}</source>
        <translation>Sigue viendo: {name}</translation>
    </message>
    <message>
        <source>Keep your devices in step, with your own server</source>
        <translation>Mantén tus dispositivos al día con tu propio servidor</translation>
    </message>
    <message>
        <source>Keep your settings, My List, resume positions, profiles and saved sources the same on all your devices. This needs a Velmora sync server of your own (the server folder of the project has one that runs with Docker). Provider passwords and the playlist links that carry one never leave this device: enter them once on each device.</source>
        <translation>Mantén iguales en todos tus dispositivos los ajustes, Mi lista, los puntos de reanudación, los perfiles y las fuentes guardadas. Necesitas un servidor de sincronización de Velmora propio (la carpeta server del proyecto incluye uno que funciona con Docker). Las contraseñas del proveedor y los enlaces de listas que llevan una nunca salen de este dispositivo: introdúcelas una vez en cada dispositivo.</translation>
    </message>
    <message>
        <source>Key saved on this device. Not included in backups.</source>
        <translation>Clave guardada en este dispositivo. No se incluye en las copias de seguridad.</translation>
    </message>
    <message>
        <source>Kids</source>
        <translation>Niños</translation>
    </message>
    <message>
        <source>Kids profile</source>
        <translation>Perfil infantil</translation>
    </message>
    <message>
        <source>Kids profiles stay, but nothing is locked any more</source>
        <translation>Los perfiles infantiles se mantienen, pero ya no se bloquea nada</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>LANGUAGE (PICK AS MANY AS YOU LIKE)</source>
        <translation>IDIOMA (ELIGE TODOS LOS QUE QUIERAS)</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Idiomas</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Más grande</translation>
    </message>
    <message>
        <source>Larger text is easier to read from the couch</source>
        <translation>El texto más grande se lee mejor desde el sofá</translation>
    </message>
    <message>
        <source>Last channel</source>
        <translation>Último canal</translation>
    </message>
    <message>
        <source>Last check</source>
        <translation>Última comprobación</translation>
    </message>
    <message>
        <source>Last recorded:</source>
        <translation>Último registro:</translation>
    </message>
    <message>
        <source>Last step: add your provider. Have one of these ready:</source>
        <translation>Último paso: añade tu proveedor. Ten a mano uno de estos:</translation>
    </message>
    <message>
        <source>Last synced {when}</source>
        <translation>Última sincronización: {when}</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>Latest episode aired</source>
        <translation>Último episodio emitido</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <source>Layout, text, language, subtitle and filter changes apply to {name} only.</source>
        <translation>Los cambios de diseño, texto, idioma, subtítulos y filtros solo se aplican a {name}.</translation>
    </message>
    <message>
        <source>Layout, TV size, playback, sources and more.</source>
        <translation>Diseño, tamaño en TV, reproducción, fuentes y más.</translation>
    </message>
    <message>
        <source>Leave empty for the project&apos;s own. It must start with https://.</source>
        <translation>Déjalo vacío para usar el del proyecto. Debe empezar por https://.</translation>
    </message>
    <message>
        <source>Leaving a Kids profile needs the PIN.</source>
        <translation>Para salir de un perfil infantil hace falta el PIN.</translation>
    </message>
    <message>
        <source>Left / Right arrows and the skip buttons</source>
        <translation>Flechas izquierda / derecha y botones de salto</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Biblioteca</translation>
    </message>
    <message>
        <source>Library &amp; guide</source>
        <translation>Biblioteca y guía</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>Escuchando…</translation>
    </message>
    <message>
        <source>Lists you name, like &quot;Friday movie night&quot;. Add to one from a movie or series page.</source>
        <translation>Listas con el nombre que quieras, como &quot;Noche de cine del viernes&quot;. Añade títulos desde la página de una película o serie.</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>EN DIRECTO</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>En directo</translation>
    </message>
    <message>
        <source>Live now</source>
        <translation>En directo ahora</translation>
    </message>
    <message>
        <source>Live pictures</source>
        <translation>Imagen en directo</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>TV en directo</translation>
    </message>
    <message>
        <source>Live TV by country. A dotted world map with a pin on every country that has channels; pick one to see its channels.</source>
        <translation>TV en directo por países. Un mapamundi de puntos con una chincheta en cada país que tiene canales; elige uno para ver sus canales.</translation>
    </message>
    <message>
        <source>Loading episodes…</source>
        <translation>Cargando episodios…</translation>
    </message>
    <message>
        <source>Loading guide…</source>
        <translation>Cargando la guía…</translation>
    </message>
    <message>
        <source>Loading the TV guide...</source>
        <translation>Cargando la guía de TV...</translation>
    </message>
    <message>
        <source>Loading your library…</source>
        <translation>Cargando tu biblioteca…</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Cargando…</translation>
    </message>
    <message>
        <source>Looking for devices...</source>
        <translation>Buscando dispositivos...</translation>
    </message>
    <message>
        <source>Looks at less of a live stream before showing it, so channels come up sooner. If a channel ever has no picture or sound, turn this off</source>
        <translation>Analiza menos parte de la emisión antes de mostrarla, así los canales aparecen antes. Si algún canal se queda sin imagen o sin sonido, desactívalo</translation>
    </message>
    <message>
        <source>Looks for a newer release on the Velmora website</source>
        <translation>Busca una versión más reciente en la web de Velmora</translation>
    </message>
    <message>
        <source>Looks up a poster for movies and series your provider has none for, and remembers it.</source>
        <translation>Busca un póster para las películas y series que tu proveedor no tiene, y lo recuerda.</translation>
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
        <translation>Enlace M3U</translation>
    </message>
    <message>
        <source>M3U link (using the provider&apos;s Xtream API)</source>
        <translation>Enlace M3U (con la API Xtream del proveedor)</translation>
    </message>
    <message>
        <source>Made for a Kids profile. Big colored tiles, a keep-watching card, a bedtime timer and no menu. Grown-ups asks for the PIN.</source>
        <translation>Pensado para un perfil infantil. Grandes recuadros de colores, una tarjeta para seguir viendo, un temporizador de la hora de dormir y sin menú. Adultos pide el PIN.</translation>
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
        <translation>Marcar como no visto</translation>
    </message>
    <message>
        <source>Mark season not watched</source>
        <translation>Marcar temporada como no vista</translation>
    </message>
    <message>
        <source>Mark season watched</source>
        <translation>Marcar temporada como vista</translation>
    </message>
    <message>
        <source>Mark watched</source>
        <translation>Marcar como visto</translation>
    </message>
    <message>
        <source>Marquee</source>
        <translation>Marquee</translation>
    </message>
    <message>
        <source>MATCH</source>
        <translation>PARTIDO</translation>
    </message>
    <message>
        <source>MATCHDAY</source>
        <translation>JORNADA</translation>
    </message>
    <message>
        <source>Matchday</source>
        <translation>Matchday</translation>
    </message>
    <message>
        <source>Matchday reads the TV guide, and this source has none. Add a guide in Settings to see the day&apos;s events.</source>
        <translation>Matchday lee la guía de TV y esta fuente no tiene. Añade una guía en Ajustes para ver los eventos del día.</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mayo</translation>
    </message>
    <message>
        <source>Merge duplicate channels</source>
        <translation>Unir canales duplicados</translation>
    </message>
    <message>
        <source>Merges into what you have now</source>
        <translation>Se combina con lo que tienes ahora</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Medianoche</translation>
    </message>
    <message>
        <source>Mini player</source>
        <translation>Minirreproductor</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Lun</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lunes</translation>
    </message>
    <message>
        <source>Lumbra address</source>
        <translation>Dirección de Lumbra</translation>
    </message>
    <message>
        <source>Lumbra did not load</source>
        <translation>Lumbra no se ha cargado</translation>
    </message>
    <message>
        <source>Lumbra has no address</source>
        <translation>Lumbra no tiene dirección</translation>
    </message>
    <message>
        <source>Lumbra tab</source>
        <translation>Pestaña de Lumbra</translation>
    </message>
    <message>
        <source>Lumbra, for finding movies and shows to watch, in the menus. Not shown on a TV.</source>
        <translation>Lumbra, para encontrar películas y series que ver, en los menús. No se muestra en una TV.</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Más</translation>
    </message>
    <message>
        <source>More like this</source>
        <translation>Similares</translation>
    </message>
    <message>
        <source>More playback options are in Settings &gt; Playback.</source>
        <translation>Tienes más opciones de reproducción en Ajustes &gt; Reproducción.</translation>
    </message>
    <message>
        <source>Mosaic</source>
        <translation>Mosaic</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>Move down among the pinned</source>
        <translation>Bajar entre los fijados</translation>
    </message>
    <message>
        <source>Move earlier</source>
        <translation>Mover antes</translation>
    </message>
    <message>
        <source>Move later</source>
        <translation>Mover después</translation>
    </message>
    <message>
        <source>Move over the grid to see what is on.</source>
        <translation>Muévete por la parrilla para ver qué se emite.</translation>
    </message>
    <message>
        <source>Move to the top</source>
        <translation>Mover arriba del todo</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move up among the pinned</source>
        <translation>Subir entre los fijados</translation>
    </message>
    <message>
        <source>Movie</source>
        <translation>Película</translation>
    </message>
    <message>
        <source>Movie &amp; series details</source>
        <translation>Detalles de películas y series</translation>
    </message>
    <message>
        <source>MOVIES</source>
        <translation>PELÍCULAS</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Películas</translation>
    </message>
    <message>
        <source>movies</source>
        <translation>películas</translation>
    </message>
    <message>
        <source>Movies and episodes play in a page with the details and what to watch next beside the video. Off: straight to the full-screen player. Not used on a TV.</source>
        <translation>Las películas y los episodios se reproducen en una página con los detalles y lo siguiente para ver junto al vídeo. Desactivado: directamente al reproductor a pantalla completa. No se usa en una TV.</translation>
    </message>
    <message>
        <source>Movies and episodes will start from the beginning.</source>
        <translation>Las películas y los episodios empezarán desde el principio.</translation>
    </message>
    <message>
        <source>Movies and series from your library show up here, picked from what you watch and save.</source>
        <translation>Aquí aparecen películas y series de tu biblioteca, elegidas según lo que ves y guardas.</translation>
    </message>
    <message>
        <source>Movies and shows</source>
        <translation>Películas y series</translation>
    </message>
    <message>
        <source>mpv GLSL hook source</source>
        <translation>Código del hook GLSL de mpv</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>MY LIST</source>
        <translation>MI LISTA</translation>
    </message>
    <message>
        <source>My list</source>
        <translation>Mi lista</translation>
    </message>
    <message>
        <source>My lists</source>
        <translation>Mis listas</translation>
    </message>
    <message>
        <source>My Provider</source>
        <translation>Mi proveedor</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Needs PIN to open</source>
        <translation>Pide el PIN para abrirse</translation>
    </message>
    <message>
        <source>Needs the app. A browser cannot test other sites&apos; streams.</source>
        <translation>Necesita la app. Un navegador no puede probar las emisiones de otros sitios.</translation>
    </message>
    <message>
        <source>Needs the TMDB key above. Looks up a poster for movies and series your provider has none for.</source>
        <translation>Necesita la clave de TMDB de arriba. Busca un póster para las películas y series que tu proveedor no tiene.</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Network &amp; metadata</source>
        <translation>Red y metadatos</translation>
    </message>
    <message>
        <source>Network buffer</source>
        <translation>Búfer de red</translation>
    </message>
    <message>
        <source>NEW</source>
        <translation>NUEVO</translation>
    </message>
    <message>
        <source>New collection</source>
        <translation>Nueva colección</translation>
    </message>
    <message>
        <source>New deck</source>
        <translation>Nueva baraja</translation>
    </message>
    <message>
        <source>New list</source>
        <translation>Nueva lista</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Contraseña nueva</translation>
    </message>
    <message>
        <source>New profile</source>
        <translation>Perfil nuevo</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>DESPUÉS</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Next channel</source>
        <translation>Canal siguiente</translation>
    </message>
    <message>
        <source>Next episode</source>
        <translation>Siguiente episodio</translation>
    </message>
    <message>
        <source>Next episode at the credits</source>
        <translation>Siguiente episodio en los créditos</translation>
    </message>
    <message>
        <source>Next episode in {n}</source>
        <translation>Siguiente episodio en {n}</translation>
    </message>
    <message>
        <source>Next {time}  {title}</source>
        <translation>Después {time}  {title}</translation>
    </message>
    <message>
        <source>   Next {time} {title}</source>
        <translation>   Después {time} {title}</translation>
    </message>
    <message>
        <source>No anime found</source>
        <translation>No se ha encontrado anime</translation>
    </message>
    <message>
        <source>No anime matches the filters.</source>
        <translation>Ningún anime coincide con los filtros.</translation>
    </message>
    <message>
        <source>No cast listed. Add a TMDB key in Settings for photos and roles.</source>
        <translation>No hay reparto. Añade una clave de TMDB en Ajustes para ver fotos y papeles.</translation>
    </message>
    <message>
        <source>No channel</source>
        <translation>Ningún canal</translation>
    </message>
    <message>
        <source>No channel has been changed. Press and hold a channel to rename it, hide it or pin it to the top.</source>
        <translation>No se ha cambiado ningún canal. Mantén pulsado un canal para renombrarlo, ocultarlo o fijarlo arriba.</translation>
    </message>
    <message>
        <source>No channels match the filter.</source>
        <translation>Ningún canal coincide con el filtro.</translation>
    </message>
    <message>
        <source>No channels match the filters.</source>
        <translation>Ningún canal coincide con los filtros.</translation>
    </message>
    <message>
        <source>No children&apos;s categories were found in this source. A grown-up can pick another source or layout in Settings.</source>
        <translation>No se han encontrado categorías infantiles en esta fuente. Un adulto puede elegir otra fuente u otro diseño en Ajustes.</translation>
    </message>
    <message>
        <source>No content is included. Use services you are licensed to watch.</source>
        <translation>No incluye ningún contenido. Usa servicios que tengas derecho a ver.</translation>
    </message>
    <message>
        <source>No description from your provider yet.</source>
        <translation>Tu proveedor aún no ofrece descripción.</translation>
    </message>
    <message>
        <source>No description from your provider.</source>
        <translation>Tu proveedor no ofrece descripción.</translation>
    </message>
    <message>
        <source>No devices found</source>
        <translation>No se han encontrado dispositivos</translation>
    </message>
    <message>
        <source>No episodes listed by your provider.</source>
        <translation>Tu proveedor no incluye episodios.</translation>
    </message>
    <message>
        <source>No guide data</source>
        <translation>Sin datos de guía</translation>
    </message>
    <message>
        <source>No guide data for this channel</source>
        <translation>No hay datos de guía para este canal</translation>
    </message>
    <message>
        <source>No guide data for this channel.</source>
        <translation>No hay datos de guía para este canal.</translation>
    </message>
    <message>
        <source>No guide for this channel.</source>
        <translation>No hay guía para este canal.</translation>
    </message>
    <message>
        <source>No guide for this channel. Load a TV guide in Settings &gt; Source &amp; library.</source>
        <translation>No hay guía para este canal. Carga una guía de TV en Ajustes &gt; Fuente y biblioteca.</translation>
    </message>
    <message>
        <source>No guide yet</source>
        <translation>Aún no hay guía</translation>
    </message>
    <message>
        <source>No live channels</source>
        <translation>No hay canales en directo</translation>
    </message>
    <message>
        <source>No live channels in this source.</source>
        <translation>Esta fuente no tiene canales en directo.</translation>
    </message>
    <message>
        <source>No live channels.</source>
        <translation>No hay canales en directo.</translation>
    </message>
    <message>
        <source>No other channels in this category.</source>
        <translation>No hay más canales en esta categoría.</translation>
    </message>
    <message>
        <source>No other copies of this channel in your library.</source>
        <translation>No hay otras copias de este canal en tu biblioteca.</translation>
    </message>
    <message>
        <source>No past programmes in the guide yet</source>
        <translation>Aún no hay programas pasados en la guía</translation>
    </message>
    <message>
        <source>No previous channel yet</source>
        <translation>Aún no hay canal anterior</translation>
    </message>
    <message>
        <source>No provider yet?</source>
        <translation>¿Aún no tienes proveedor?</translation>
    </message>
    <message>
        <source>No reminders yet</source>
        <translation>Aún no hay recordatorios</translation>
    </message>
    <message>
        <source>No saved sources</source>
        <translation>No hay fuentes guardadas</translation>
    </message>
    <message>
        <source>No sport found in today&apos;s guide.</source>
        <translation>No hay deporte en la guía de hoy.</translation>
    </message>
    <message>
        <source>No such channel</source>
        <translation>Ese canal no existe</translation>
    </message>
    <message>
        <source>No titles match the filters.</source>
        <translation>Ningún título coincide con los filtros.</translation>
    </message>
    <message>
        <source>No typing on a TV</source>
        <translation>Sin escribir en la TV</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Not available in the browser.</source>
        <translation>No disponible en el navegador.</translation>
    </message>
    <message>
        <source>Not available on web</source>
        <translation>No disponible en la web</translation>
    </message>
    <message>
        <source>Not for you? Go back to {name}</source>
        <translation>¿No te convence? Vuelve a {name}</translation>
    </message>
    <message>
        <source>Not in your library</source>
        <translation>No está en tu biblioteca</translation>
    </message>
    <message>
        <source>Not kept by the provider</source>
        <translation>El proveedor no lo guarda</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>Not synced yet</source>
        <translation>Aún sin sincronizar</translation>
    </message>
    <message>
        <source>Not tonight</source>
        <translation>Esta noche no</translation>
    </message>
    <message>
        <source>Not watched yet</source>
        <translation>Aún sin ver</translation>
    </message>
    <message>
        <source>Nothing earlier is saved for this channel</source>
        <translation>Este canal no guarda nada anterior</translation>
    </message>
    <message>
        <source>Nothing else in this category.</source>
        <translation>No hay nada más en esta categoría.</translation>
    </message>
    <message>
        <source>Nothing has been played yet.</source>
        <translation>Aún no se ha reproducido nada.</translation>
    </message>
    <message>
        <source>Nothing here yet.</source>
        <translation>Aún no hay nada aquí.</translation>
    </message>
    <message>
        <source>Nothing here yet. Open a movie or series and choose Add to collection.</source>
        <translation>Aún no hay nada aquí. Abre una película o serie y elige Añadir a una colección.</translation>
    </message>
    <message>
        <source>Nothing here yet. Press and hold a title, or choose My list on its page, to save it here.</source>
        <translation>Aún no hay nada aquí. Mantén pulsado un título, o elige Mi lista en su página, para guardarlo aquí.</translation>
    </message>
    <message>
        <source>Nothing matches. Loosen a word.</source>
        <translation>No hay coincidencias. Prueba con menos palabras.</translation>
    </message>
    <message>
        <source>Nothing more is known about this one.</source>
        <translation>No se sabe nada más de este título.</translation>
    </message>
    <message>
        <source>Nothing saved yet</source>
        <translation>Aún no hay nada guardado</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Nada seleccionado</translation>
    </message>
    <message>
        <source>Nothing started yet. Titles you watch show up here.</source>
        <translation>Aún no has empezado nada. Aquí aparecen los títulos que ves.</translation>
    </message>
    <message>
        <source>Nothing to cast yet</source>
        <translation>Aún no hay nada que enviar</translation>
    </message>
    <message>
        <source>Nothing to continue yet.</source>
        <translation>Aún no hay nada que seguir viendo.</translation>
    </message>
    <message>
        <source>Nothing to pick from yet.</source>
        <translation>Aún no hay nada entre lo que elegir.</translation>
    </message>
    <message>
        <source>Notifications are on: a reminder arrives even when Velmora is closed.</source>
        <translation>Las notificaciones están activadas: el recordatorio llega aunque Velmora esté cerrado.</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Noviembre</translation>
    </message>
    <message>
        <source>NOW</source>
        <translation>AHORA</translation>
    </message>
    <message>
        <source>Now and next</source>
        <translation>Ahora y después</translation>
    </message>
    <message>
        <source>Now: {now}</source>
        <translation>Ahora: {now}</translation>
    </message>
    <message>
        <source>Now: {now}   ·   Next: {next}</source>
        <translation>Ahora: {now}   ·   Después: {next}</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Octubre</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>OFFLINE</source>
        <translation>SIN CONEXIÓN</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>Offline at the last check</source>
        <translation>Sin conexión en la última comprobación</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>OK to go now</source>
        <translation>Pulsa OK para ir ya</translation>
    </message>
    <message>
        <source>On now</source>
        <translation>Ahora en emisión</translation>
    </message>
    <message>
        <source>On now, open the guide</source>
        <translation>En emisión ahora, abrir la guía</translation>
    </message>
    <message>
        <source>On this device a reminder shows as a banner while Velmora is open.</source>
        <translation>En este dispositivo el recordatorio aparece como un aviso mientras Velmora está abierto.</translation>
    </message>
    <message>
        <source>On your own sync server; the first account is the owner</source>
        <translation>En tu propio servidor de sincronización; la primera cuenta es la propietaria</translation>
    </message>
    <message>
        <source>On your phone (same Wi-Fi) scan the code or open
</source>
        <translation>En tu móvil (misma red Wi-Fi) escanea el código o abre
</translation>
    </message>
    <message>
        <source>One big poster wall you move across. The focused poster grows and shows its details; hold OK to zoom out.</source>
        <translation>Un gran muro de pósteres que recorres. El póster seleccionado se agranda y muestra sus detalles; mantén OK para alejar la vista.</translation>
    </message>
    <message>
        <source>One more step</source>
        <translation>Un paso más</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>En línea</translation>
    </message>
    <message>
        <source>Only child-friendly categories</source>
        <translation>Solo categorías infantiles</translation>
    </message>
    <message>
        <source>Only what I have</source>
        <translation>Solo lo que tengo</translation>
    </message>
    <message>
        <source>Open a programme in the guide, or on a channel&apos;s page, and choose Remind me.</source>
        <translation>Abre un programa en la guía o en la página de un canal y elige Recordármelo.</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>Abrir en el navegador</translation>
    </message>
    <message>
        <source>Open Lumbra</source>
        <translation>Abrir Lumbra</translation>
    </message>
    <message>
        <source>Open on</source>
        <translation>Abrir en</translation>
    </message>
    <message>
        <source>Open settings</source>
        <translation>Abrir ajustes</translation>
    </message>
    <message>
        <source>Open when the device starts</source>
        <translation>Abrir al encender el dispositivo</translation>
    </message>
    <message>
        <source>Open-source licenses</source>
        <translation>Licencias de código abierto</translation>
    </message>
    <message>
        <source>Opens on a channel with a banner like a cable box. Up and Down change channel, OK plays.</source>
        <translation>Se abre en un canal con un rótulo como el de un descodificador de cable. Arriba y Abajo cambian de canal, OK reproduce.</translation>
    </message>
    <message>
        <source>Opens Velmora when the Fire TV or Android TV is switched on or restarted. With Open on set to Where I left off it goes straight back to the channel you were watching.</source>
        <translation>Abre Velmora al encender o reiniciar la Fire TV o la Android TV. Con Abrir en configurado como Where I left off, vuelve directamente al canal que estabas viendo.</translation>
    </message>
    <message>
        <source>Opens the connect screen; your saved sources stay</source>
        <translation>Abre la pantalla de conexión; tus fuentes guardadas se mantienen</translation>
    </message>
    <message>
        <source>Opens the Velmora website. Tip: copy diagnostics first and paste them in.</source>
        <translation>Abre la web de Velmora. Consejo: copia antes el diagnóstico y pégalo allí.</translation>
    </message>
    <message>
        <source>Opens your last channel</source>
        <translation>Abre tu último canal</translation>
    </message>
    <message>
        <source>OpenSubtitles</source>
        <translation>OpenSubtitles</translation>
    </message>
    <message>
        <source>Optional. Adds posters, cast and trailers when your provider has none. Not included in backups.</source>
        <translation>Opcional. Añade pósteres, reparto y tráileres cuando tu proveedor no los tiene. No se incluye en las copias de seguridad.</translation>
    </message>
    <message>
        <source>Optional. Lets you search for subtitles from the player. Needs your own free API key; downloading also needs your account. Not included in backups.</source>
        <translation>Opcional. Permite buscar subtítulos desde el reproductor. Necesita tu propia clave de API gratuita; para descargar también hace falta tu cuenta. No se incluye en las copias de seguridad.</translation>
    </message>
    <message>
        <source>or enter it here</source>
        <translation>o introdúcelo aquí</translation>
    </message>
    <message>
        <source>ORDER</source>
        <translation>ORDEN</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Orden:</translation>
    </message>
    <message>
        <source>Other copies</source>
        <translation>Otras copias</translation>
    </message>
    <message>
        <source>Other copies in your library</source>
        <translation>Otras copias en tu biblioteca</translation>
    </message>
    <message>
        <source>Other copy</source>
        <translation>Otra copia</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Sinopsis</translation>
    </message>
    <message>
        <source>Own settings</source>
        <translation>Ajustes propios</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papel</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Password changed</source>
        <translation>Contraseña cambiada</translation>
    </message>
    <message>
        <source>Password for &quot;{name}&quot;</source>
        <translation>Contraseña de &quot;{name}&quot;</translation>
    </message>
    <message>
        <source>password needed on this device, tap to enter it</source>
        <translation>hace falta la contraseña en este dispositivo, toca para introducirla</translation>
    </message>
    <message>
        <source>Passwords are not synced. Enter this source&apos;s password to use it on this device.</source>
        <translation>Las contraseñas no se sincronizan. Introduce la contraseña de esta fuente para usarla en este dispositivo.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Pause when you leave</source>
        <translation>Pausar al salir</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Rendimiento</translation>
    </message>
    <message>
        <source>Phone or computer</source>
        <translation>Móvil u ordenador</translation>
    </message>
    <message>
        <source>Phones, iPads and Macs can also send a notification when it is closed.</source>
        <translation>Los móviles, iPad y Mac también pueden enviar una notificación cuando está cerrado.</translation>
    </message>
    <message>
        <source>Pick a line to see what it is.</source>
        <translation>Elige una línea para ver qué es.</translation>
    </message>
    <message>
        <source>Pick a look</source>
        <translation>Elige un aspecto</translation>
    </message>
    <message>
        <source>Pick a place, or pick up where you left off.</source>
        <translation>Elige un lugar o sigue donde lo dejaste.</translation>
    </message>
    <message>
        <source>Pick Channels, Movies or Series to narrow by category.</source>
        <translation>Elige Canales, Películas o Series para filtrar por categoría.</translation>
    </message>
    <message>
        <source>Pick one. Press OK.</source>
        <translation>Elige uno. Pulsa OK.</translation>
    </message>
    <message>
        <source>Pick something to watch</source>
        <translation>Elige algo para ver</translation>
    </message>
    <message>
        <source>Pick the size where everything is easy to read from your seat.</source>
        <translation>Elige el tamaño con el que todo se lee bien desde tu asiento.</translation>
    </message>
    <message>
        <source>Pick up where you left off</source>
        <translation>Sigue donde lo dejaste</translation>
    </message>
    <message>
        <source>PICKED FOR YOU</source>
        <translation>ELEGIDO PARA TI</translation>
    </message>
    <message>
        <source>Picks</source>
        <translation>Propuestas</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Picture shape</source>
        <translation>Formato de imagen</translation>
    </message>
    <message>
        <source>PIN lock</source>
        <translation>Bloqueo con PIN</translation>
    </message>
    <message>
        <source>Pin to the top</source>
        <translation>Fijar arriba</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>Fijados</translation>
    </message>
    <message>
        <source>Pinned channels come first in every channel list</source>
        <translation>Los canales fijados aparecen primero en todas las listas de canales</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Play / pause</source>
        <translation>Reproducir / pausa</translation>
    </message>
    <message>
        <source>Play continues where you stopped. When off, you choose between starting over and resuming.</source>
        <translation>La reproducción sigue donde la dejaste. Si está desactivado, eliges entre empezar de nuevo o reanudar.</translation>
    </message>
    <message>
        <source>Play from start</source>
        <translation>Reproducir desde el principio</translation>
    </message>
    <message>
        <source>Play now</source>
        <translation>Reproducir ahora</translation>
    </message>
    <message>
        <source>Play options</source>
        <translation>Opciones de reproducción</translation>
    </message>
    <message>
        <source>Play the next episode</source>
        <translation>Reproducir el siguiente episodio</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Reproducción</translation>
    </message>
    <message>
        <source>Playback closed unexpectedly</source>
        <translation>La reproducción se cerró inesperadamente</translation>
    </message>
    <message>
        <source>Playback log</source>
        <translation>Registro de reproducción</translation>
    </message>
    <message>
        <source>Player hidden</source>
        <translation>Reproductor oculto</translation>
    </message>
    <message>
        <source>Playground</source>
        <translation>Playground</translation>
    </message>
    <message>
        <source>Playground bedtime</source>
        <translation>Hora de dormir en Playground</translation>
    </message>
    <message>
        <source>Plum</source>
        <translation>Ciruela</translation>
    </message>
    <message>
        <source>Popular movies</source>
        <translation>Películas populares</translation>
    </message>
    <message>
        <source>Popular series</source>
        <translation>Series populares</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugués</translation>
    </message>
    <message>
        <source>Poster size</source>
        <translation>Tamaño de los pósteres</translation>
    </message>
    <message>
        <source>Posters and logos are downloaded again when needed</source>
        <translation>Los pósteres y logotipos se vuelven a descargar cuando hace falta</translation>
    </message>
    <message>
        <source>Preferred audio language</source>
        <translation>Idioma de audio preferido</translation>
    </message>
    <message>
        <source>Preferred subtitle language</source>
        <translation>Idioma de subtítulos preferido</translation>
    </message>
    <message>
        <source>Press and hold a title to move it</source>
        <translation>Mantén pulsado un título para moverlo</translation>
    </message>
    <message>
        <source>Press any key or touch the screen to come back</source>
        <translation>Pulsa cualquier tecla o toca la pantalla para volver</translation>
    </message>
    <message>
        <source>Press Back to leave.</source>
        <translation>Pulsa Atrás para salir.</translation>
    </message>
    <message>
        <source>Press Back to leave. If this keeps happening, try Settings &gt; Playback &gt; Decoder &gt; Software.</source>
        <translation>Pulsa Atrás para salir. Si vuelve a pasar, prueba Ajustes &gt; Reproducción &gt; Decodificador &gt; Software.</translation>
    </message>
    <message>
        <source>Press OK to open details.</source>
        <translation>Pulsa OK para abrir los detalles.</translation>
    </message>
    <message>
        <source>Press OK to watch</source>
        <translation>Pulsa OK para ver</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Preview the screensaver</source>
        <translation>Ver el salvapantallas</translation>
    </message>
    <message>
        <source>Previous channel</source>
        <translation>Canal anterior</translation>
    </message>
    <message>
        <source>Prime Time</source>
        <translation>Prime Time</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Perfiles</translation>
    </message>
    <message>
        <source>Profiles &amp; PIN</source>
        <translation>Perfiles y PIN</translation>
    </message>
    <message>
        <source>Programmes you asked to be told about</source>
        <translation>Programas de los que pediste que te avisáramos</translation>
    </message>
    <message>
        <source>Provider name</source>
        <translation>Nombre del proveedor</translation>
    </message>
    <message>
        <source>Provider name: {name}</source>
        <translation>Nombre del proveedor: {name}</translation>
    </message>
    <message>
        <source>Provider, reload, saved sources</source>
        <translation>Proveedor, recarga, fuentes guardadas</translation>
    </message>
    <message>
        <source>Put this device and the TV on the same Wi-Fi, then search again.</source>
        <translation>Conecta este dispositivo y la TV a la misma red Wi-Fi y vuelve a buscar.</translation>
    </message>
    <message>
        <source>QUALITY</source>
        <translation>CALIDAD</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>RATING</source>
        <translation>VALORACIÓN</translation>
    </message>
    <message>
        <source>Recent searches</source>
        <translation>Búsquedas recientes</translation>
    </message>
    <message>
        <source>Release notes &amp; downloads</source>
        <translation>Notas de versión y descargas</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recargar</translation>
    </message>
    <message>
        <source>Reload library</source>
        <translation>Recargar la biblioteca</translation>
    </message>
    <message>
        <source>Reload TV guide</source>
        <translation>Recargar la guía de TV</translation>
    </message>
    <message>
        <source>Remind me</source>
        <translation>Recordármelo</translation>
    </message>
    <message>
        <source>Reminder removed</source>
        <translation>Recordatorio eliminado</translation>
    </message>
    <message>
        <source>Reminder set. It shows in the app while it is open (allow notifications to get it when it is closed)</source>
        <translation>Recordatorio creado. Aparece en la app mientras está abierta (permite las notificaciones para recibirlo con la app cerrada)</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Recordatorios</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove &quot;{name}&quot;?</source>
        <translation>¿Quitar &quot;{name}&quot;?</translation>
    </message>
    <message>
        <source>Remove from My List</source>
        <translation>Quitar de Mi lista</translation>
    </message>
    <message>
        <source>Remove from My list</source>
        <translation>Quitar de Mi lista</translation>
    </message>
    <message>
        <source>Remove key</source>
        <translation>Quitar clave</translation>
    </message>
    <message>
        <source>Remove PIN</source>
        <translation>Quitar PIN</translation>
    </message>
    <message>
        <source>Remove the reminder</source>
        <translation>Quitar el recordatorio</translation>
    </message>
    <message>
        <source>Removed &quot;{item}&quot; from {list}</source>
        <translation>&quot;{item}&quot; quitado de {list}</translation>
    </message>
    <message>
        <source>Removed from My list</source>
        <translation>Quitado de Mi lista</translation>
    </message>
    <message>
        <source>Removes your account and what the server holds. Your devices keep their data</source>
        <translation>Elimina tu cuenta y lo que guarda el servidor. Tus dispositivos conservan sus datos</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>Rename channel</source>
        <translation>Renombrar canal</translation>
    </message>
    <message>
        <source>Rename collection</source>
        <translation>Renombrar colección</translation>
    </message>
    <message>
        <source>Rename list</source>
        <translation>Renombrar lista</translation>
    </message>
    <message>
        <source>Renamed, hidden and pinned channels go back to how the provider lists them.</source>
        <translation>Los canales renombrados, ocultos y fijados vuelven a como los muestra el proveedor.</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Informar de un problema</translation>
    </message>
    <message>
        <source>Requests</source>
        <translation>Peticiones</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Reset all settings</source>
        <translation>Restablecer todos los ajustes</translation>
    </message>
    <message>
        <source>Reset all settings?</source>
        <translation>¿Restablecer todos los ajustes?</translation>
    </message>
    <message>
        <source>Restore backup from clipboard</source>
        <translation>Restaurar copia de seguridad desde el portapapeles</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Resume automatically</source>
        <translation>Reanudar automáticamente</translation>
    </message>
    <message>
        <source>Resume, seeking, languages, decoder</source>
        <translation>Reanudación, saltos, idiomas, decodificador</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Rows of posters and a menu. The safe choices.</source>
        <translation>Filas de pósteres y un menú. Las opciones seguras.</translation>
    </message>
    <message>
        <source>Run setup again</source>
        <translation>Volver a configurar</translation>
    </message>
    <message>
        <source>Runtime</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sáb</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sábado</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Saved on this device. Not included in backups.</source>
        <translation>Guardado en este dispositivo. No se incluye en las copias de seguridad.</translation>
    </message>
    <message>
        <source>Saved sources</source>
        <translation>Fuentes guardadas</translation>
    </message>
    <message>
        <source>Say a title or a channel name.</source>
        <translation>Di un título o el nombre de un canal.</translation>
    </message>
    <message>
        <source>Screen type</source>
        <translation>Tipo de pantalla</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Salvapantallas</translation>
    </message>
    <message>
        <source>SEARCH</source>
        <translation>BUSCAR</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Search again</source>
        <translation>Volver a buscar</translation>
    </message>
    <message>
        <source>Search by voice</source>
        <translation>Buscar por voz</translation>
    </message>
    <message>
        <source>Search channels, movies, series</source>
        <translation>Buscar canales, películas, series</translation>
    </message>
    <message>
        <source>Search countries</source>
        <translation>Buscar países</translation>
    </message>
    <message>
        <source>Search movies, series, channels</source>
        <translation>Buscar películas, series, canales</translation>
    </message>
    <message>
        <source>Search online</source>
        <translation>Buscar en internet</translation>
    </message>
    <message>
        <source>Season {n}</source>
        <translation>Temporada {n}</translation>
    </message>
    <message>
        <source>Seasons</source>
        <translation>Temporadas</translation>
    </message>
    <message>
        <source>Seek step</source>
        <translation>Salto de avance</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Septiembre</translation>
    </message>
    <message>
        <source>SERIES</source>
        <translation>SERIES</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>series</source>
        <translation>series</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Server address, username and password, as your provider gave them.</source>
        <translation>Dirección del servidor, usuario y contraseña, tal como te los dio tu proveedor.</translation>
    </message>
    <message>
        <source>Set a PIN</source>
        <translation>Establecer un PIN</translation>
    </message>
    <message>
        <source>Set a PIN below so children cannot leave this profile</source>
        <translation>Establece un PIN abajo para que los niños no puedan salir de este perfil</translation>
    </message>
    <message>
        <source>Set it up your way</source>
        <translation>Configúralo a tu manera</translation>
    </message>
    <message>
        <source>Set up from your phone</source>
        <translation>Configurar desde el móvil</translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation>AJUSTES</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Settings &gt; Library &amp; guide &gt; Edited channels brings it back</source>
        <translation>Puedes recuperarlo en Ajustes &gt; Biblioteca y guía &gt; Canales editados</translation>
    </message>
    <message>
        <source>Settings are locked</source>
        <translation>Los ajustes están bloqueados</translation>
    </message>
    <message>
        <source>Shaders</source>
        <translation>Sombreadores</translation>
    </message>
    <message>
        <source>Shaders need the native player (desktop, Android, iOS). They are not available on web.</source>
        <translation>Los shaders necesitan el reproductor nativo (escritorio, Android, iOS). No están disponibles en la web.</translation>
    </message>
    <message>
        <source>Show less</source>
        <translation>Mostrar menos</translation>
    </message>
    <message>
        <source>Show more</source>
        <translation>Mostrar más</translation>
    </message>
    <message>
        <source>SHOW ONLY</source>
        <translation>MOSTRAR SOLO</translation>
    </message>
    <message>
        <source>Show player</source>
        <translation>Mostrar reproductor</translation>
    </message>
    <message>
        <source>Show subtitles automatically</source>
        <translation>Mostrar subtítulos automáticamente</translation>
    </message>
    <message>
        <source>Show the password</source>
        <translation>Mostrar la contraseña</translation>
    </message>
    <message>
        <source>Shows every channel again</source>
        <translation>Vuelve a mostrar todos los canales</translation>
    </message>
    <message>
        <source>Shows one entry when a channel is listed several times (HD, SD, a backup). The best copy plays, and the others take over if it fails.</source>
        <translation>Muestra una sola entrada cuando un canal aparece varias veces (HD, SD, una copia de reserva). Se reproduce la mejor copia y las demás toman el relevo si falla.</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Sign out?</source>
        <translation>¿Cerrar sesión?</translation>
    </message>
    <message>
        <source>Similar channels</source>
        <translation>Canales similares</translation>
    </message>
    <message>
        <source>Simple and family</source>
        <translation>Sencillos y familiares</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Size, color, position</source>
        <translation>Tamaño, color, posición</translation>
    </message>
    <message>
        <source>Skip remembered for the next episodes</source>
        <translation>Salto recordado para los próximos episodios</translation>
    </message>
    <message>
        <source>Skip setup</source>
        <translation>Saltar la configuración</translation>
    </message>
    <message>
        <source>Skip-ahead length</source>
        <translation>Duración del salto</translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation>Temporizador de apagado</translation>
    </message>
    <message>
        <source>Sleep {t}</source>
        <translation>Apagado en {t}</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Pequeño</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Más pequeño</translation>
    </message>
    <message>
        <source>Smallest</source>
        <translation>El más pequeño</translation>
    </message>
    <message>
        <source>Some providers only answer familiar players. Try VLC if a source refuses to connect.</source>
        <translation>Algunos proveedores solo responden a reproductores conocidos. Prueba VLC si una fuente rechaza la conexión.</translation>
    </message>
    <message>
        <source>Sort A–Z</source>
        <translation>Ordenar A–Z</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Source &amp; library</source>
        <translation>Fuente y biblioteca</translation>
    </message>
    <message>
        <source>Sources (without passwords), settings, My List and resume positions. API keys are never included.</source>
        <translation>Fuentes (sin contraseñas), ajustes, Mi lista y puntos de reanudación. Las claves de API nunca se incluyen.</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Specials</source>
        <translation>Especiales</translation>
    </message>
    <message>
        <source>SPEED</source>
        <translation>VELOCIDAD</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Sport by kick-off. Today&apos;s events from the guide in time order, each with the channels that carry it.</source>
        <translation>Deporte por hora de inicio. Los eventos de hoy de la guía por orden horario, cada uno con los canales que lo emiten.</translation>
    </message>
    <message>
        <source>Sports channels</source>
        <translation>Canales de deportes</translation>
    </message>
    <message>
        <source>Spotlight</source>
        <translation>Spotlight</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>START</source>
        <translation>INICIO</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Empezar de nuevo</translation>
    </message>
    <message>
        <source>Start from a suggestion or a question instead of a menu.</source>
        <translation>Empieza por una sugerencia o una pregunta en lugar de un menú.</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Empezar de nuevo</translation>
    </message>
    <message>
        <source>Start with</source>
        <translation>Empieza con</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Stats</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Step {n} of {total}</source>
        <translation>Paso {n} de {total}</translation>
    </message>
    <message>
        <source>Still up?</source>
        <translation>¿Sigues despierto?</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Stop casting</source>
        <translation>Dejar de enviar</translation>
    </message>
    <message>
        <source>This pairing has expired. Start again for a new code.</source>
        <translation>Este emparejamiento ha caducado. Empieza de nuevo para obtener un código nuevo.</translation>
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
        <translation>Velmora se cerró al iniciar la reproducción, incluso con la decodificación por software.</translation>
    </message>
    <message>
        <source>Velmora closed while starting playback, so Safe playback is now on: software decoding, which is slower but works on more devices. You can change it in Settings &gt; Playback &gt; Decoder.</source>
        <translation>Velmora se cerró al iniciar la reproducción, así que ahora está activada la reproducción segura: decodificación por software, más lenta pero compatible con más dispositivos. Puedes cambiarlo en Ajustes &gt; Reproducción &gt; Decodificador.</translation>
    </message>
    <message>
        <source>Velmora closed while starting playback, so the video output is now Compatible (it was the TV hardware surface). Try again; you can change it in Settings &gt; Playback &gt; Video output.</source>
        <translation>Velmora se cerró al iniciar la reproducción, así que la salida de vídeo ahora es Compatible (antes era la superficie de hardware de la TV). Vuelve a intentarlo; puedes cambiarlo en Ajustes &gt; Reproducción &gt; Salida de vídeo.</translation>
    </message>
    <message>
        <source>Velmora closed while starting playback.</source>
        <translation>Velmora se cerró al iniciar la reproducción.</translation>
    </message>
    <message>
        <source>Velmora is a player only</source>
        <translation>Velmora es solo un reproductor</translation>
    </message>
    <message>
        <source>Velmora plays video from a provider you already have. It does not supply any channels, movies or subscriptions itself.</source>
        <translation>Velmora reproduce vídeo de un proveedor que ya tienes. No ofrece por sí mismo canales, películas ni suscripciones.</translation>
    </message>
    <message>
        <source>Stretch</source>
        <translation>Estirar</translation>
    </message>
    <message>
        <source>SUBTITLES</source>
        <translation>SUBTÍTULOS</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Subtítulos</translation>
    </message>
    <message>
        <source>Subtitles loaded.</source>
        <translation>Subtítulos cargados.</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Dom</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Domingo</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>Switch to another profile</source>
        <translation>Cambiar a otro perfil</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronización</translation>
    </message>
    <message>
        <source>Sync by itself</source>
        <translation>Sincronizar automáticamente</translation>
    </message>
    <message>
        <source>Sync now</source>
        <translation>Sincronizar ahora</translation>
    </message>
    <message>
        <source>Synced: settings (not the ones that depend on the device, such as the screen size, the decoder and the layout), saved sources without their passwords, profiles and their PIN, My List, collections, watched marks, resume positions, edited channels and reminders. Not synced: passwords, the recently watched list, downloaded libraries and pictures.</source>
        <translation>Se sincronizan: los ajustes (no los que dependen del dispositivo, como el tamaño de pantalla, el decodificador y el diseño), las fuentes guardadas sin sus contraseñas, los perfiles y su PIN, Mi lista, las colecciones, las marcas de visto, los puntos de reanudación, los canales editados y los recordatorios. No se sincronizan: las contraseñas, la lista de vistos recientemente, las bibliotecas descargadas ni las imágenes.</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Sincronizando…</translation>
    </message>
    <message>
        <source>Tap a source to make it the main one. The switch on the others adds them to the same library, so channels, movies and guides from all of them are listed together. My List and history stay with the main source.</source>
        <translation>Toca una fuente para convertirla en la principal. El interruptor de las demás las añade a la misma biblioteca, así los canales, películas y guías de todas aparecen juntos. Mi lista y el historial se quedan con la fuente principal.</translation>
    </message>
    <message>
        <source>Tap to resume</source>
        <translation>Toca para reanudar</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Probar conexión</translation>
    </message>
    <message>
        <source>Testing…</source>
        <translation>Probando…</translation>
    </message>
    <message>
        <source>Text size</source>
        <translation>Tamaño del texto</translation>
    </message>
    <message>
        <source>Text size, posters, start screen</source>
        <translation>Tamaño del texto, pósteres, pantalla inicial</translation>
    </message>
    <message>
        <source>That does not look like an mpv hook shader (needs //!HOOK and hook()).</source>
        <translation>Eso no parece un shader de hook de mpv (necesita //!HOOK y hook()).</translation>
    </message>
    <message>
        <source>That shader is too large (at most 64 KB).</source>
        <translation>Ese shader es demasiado grande (64 KB como máximo).</translation>
    </message>
    <message>
        <source>That address does not look right. Start with http:// or https://</source>
        <translation>Esa dirección no parece correcta. Empieza por http:// o https://</translation>
    </message>
    <message>
        <source>That is not a usable address. Use https://...</source>
        <translation>Esa dirección no sirve. Usa https://...</translation>
    </message>
    <message>
        <source>That name is taken.</source>
        <translation>Ese nombre ya existe.</translation>
    </message>
    <message>
        <source>That programme has already started</source>
        <translation>Ese programa ya ha empezado</translation>
    </message>
    <message>
        <source>That was the deck.</source>
        <translation>Se acabó la baraja.</translation>
    </message>
    <message>
        <source>The &quot;skip ahead&quot; button, handy for intros</source>
        <translation>El botón &quot;avanzar&quot;, útil para las intros</translation>
    </message>
    <message>
        <source>The clipboard does not hold a valid backup</source>
        <translation>El portapapeles no contiene una copia de seguridad válida</translation>
    </message>
    <message>
        <source>The file</source>
        <translation>El archivo</translation>
    </message>
    <message>
        <source>The first-run steps: screen, look and playback defaults</source>
        <translation>Los pasos del primer inicio: pantalla, aspecto y reproducción</translation>
    </message>
    <message>
        <source>The guide has no description for this programme.</source>
        <translation>La guía no tiene descripción para este programa.</translation>
    </message>
    <message>
        <source>The guide has nothing for tomorrow yet.</source>
        <translation>La guía aún no tiene nada para mañana.</translation>
    </message>
    <message>
        <source>The icon could not be changed on this device.</source>
        <translation>No se ha podido cambiar el icono en este dispositivo.</translation>
    </message>
    <message>
        <source>The install failed.</source>
        <translation>La instalación ha fallado.</translation>
    </message>
    <message>
        <source>The items stay in your library.</source>
        <translation>Los elementos siguen en tu biblioteca.</translation>
    </message>
    <message>
        <source>The language of menus and messages. Channel names, titles and guides stay as your provider sends them.</source>
        <translation>El idioma de los menús y los mensajes. Los nombres de canales, los títulos y las guías se quedan como los envía tu proveedor.</translation>
    </message>
    <message>
        <source>The layout&apos;s own accent</source>
        <translation>El acento propio del diseño</translation>
    </message>
    <message>
        <source>The library is saved on this device so the next start is quick.</source>
        <translation>La biblioteca se guarda en este dispositivo para que el próximo inicio sea rápido.</translation>
    </message>
    <message>
        <source>The light layout. White cards on soft grey, one green accent, a feature card and what is live.</source>
        <translation>El diseño claro. Tarjetas blancas sobre gris suave, un acento verde, una tarjeta destacada y lo que está en directo.</translation>
    </message>
    <message>
        <source>The next screen also lets you browse free public channels, or try the demo.</source>
        <translation>La siguiente pantalla también te permite explorar canales públicos gratuitos o probar la demo.</translation>
    </message>
    <message>
        <source>The next screen can show a QR code so you can enter the details from your phone.</source>
        <translation>La siguiente pantalla puede mostrar un código QR para que introduzcas los datos desde el móvil.</translation>
    </message>
    <message>
        <source>The next start loads from the provider again.</source>
        <translation>El próximo inicio vuelve a cargar desde el proveedor.</translation>
    </message>
    <message>
        <source>The other devices have to sign in again</source>
        <translation>Los demás dispositivos tendrán que volver a iniciar sesión</translation>
    </message>
    <message>
        <source>The Playground layout shows &quot;All done for today&quot; from this time until 5 in the morning.</source>
        <translation>El diseño Playground muestra &quot;Se acabó por hoy&quot; desde esta hora hasta las 5 de la mañana.</translation>
    </message>
    <message>
        <source>The project&apos;s own Lumbra</source>
        <translation>El Lumbra del propio proyecto</translation>
    </message>
    <message>
        <source>The quick brown fox jumps over the lazy dog</source>
        <translation>El veloz murciélago hindú comía feliz cardillo y kiwi</translation>
    </message>
    <message>
        <source>The recently watched list is emptied. Resume positions stay.</source>
        <translation>Se vacía la lista de vistos recientemente. Los puntos de reanudación se mantienen.</translation>
    </message>
    <message>
        <source>The saved login is deleted from this device.</source>
        <translation>Los datos de acceso guardados se eliminan de este dispositivo.</translation>
    </message>
    <message>
        <source>The screen shown when the app starts. Where I left off reopens the last screen, and the last live channel if you were watching one</source>
        <translation>La pantalla que se muestra al abrir la app. Where I left off vuelve a abrir la última pantalla, y el último canal en directo si estabas viendo uno</translation>
    </message>
    <message>
        <source>The titles stay in your library.</source>
        <translation>Los títulos siguen en tu biblioteca.</translation>
    </message>
    <message>
        <source>The TV guide has to be loaded, and the provider has to keep an archive for this channel.</source>
        <translation>Hay que cargar la guía de TV y el proveedor tiene que guardar un archivo de este canal.</translation>
    </message>
    <message>
        <source>The TV guide is Home: details of the highlighted show above a time grid of every channel.</source>
        <translation>La guía de TV es el inicio: detalles del programa seleccionado sobre una parrilla horaria de todos los canales.</translation>
    </message>
    <message>
        <source>The two PINs do not match</source>
        <translation>Los dos PIN no coinciden</translation>
    </message>
    <message>
        <source>The update did not install.</source>
        <translation>La actualización no se ha instalado.</translation>
    </message>
    <message>
        <source>Theater</source>
        <translation>Modo cine</translation>
    </message>
    <message>
        <source>There is no TV guide for this source, so there is nothing to plan yet. Titles you start or save will show up here.</source>
        <translation>Esta fuente no tiene guía de TV, así que aún no hay nada que planificar. Aquí aparecerán los títulos que empieces o guardes.</translation>
    </message>
    <message>
        <source>These are public lists of free and publicly available channels kept by third parties (iptv-org and Free-TV). Velmora does not host them or check them. Some channels are offline or only work in some countries, and what you may watch depends on where you live. Tick the lists you want; they are combined into one library.</source>
        <translation>Son listas públicas de canales gratuitos y de acceso público que mantienen terceros (iptv-org y Free-TV). Velmora no las aloja ni las revisa. Algunos canales no funcionan o solo funcionan en algunos países, y lo que puedes ver depende de dónde vives. Marca las listas que quieras; se combinan en una sola biblioteca.</translation>
    </message>
    <message>
        <source>These channels do not name their countries, so there is no map to show. Here is the channel list instead.</source>
        <translation>Estos canales no indican su país, así que no hay mapa que mostrar. Aquí tienes la lista de canales.</translation>
    </message>
    <message>
        <source>This can&apos;t be played</source>
        <translation>No se puede reproducir</translation>
    </message>
    <message>
        <source>This channel has no catch-up</source>
        <translation>Este canal no tiene diferido</translation>
    </message>
    <message>
        <source>This channel has no catch-up.</source>
        <translation>Este canal no tiene diferido.</translation>
    </message>
    <message>
        <source>This device has no home-network address to share. Connect it to your Wi-Fi or Ethernet and try again, or type the login here.</source>
        <translation>Este dispositivo no tiene una dirección de la red doméstica que compartir. Conéctalo a tu Wi-Fi o Ethernet y vuelve a intentarlo, o escribe aquí los datos de acceso.</translation>
    </message>
    <message>
        <source>This device has no such screen. Look for Velmora under Apps &gt; Special access.</source>
        <translation>Este dispositivo no tiene esa pantalla. Busca Velmora en Aplicaciones &gt; Acceso especial.</translation>
    </message>
    <message>
        <source>This device keeps everything it has and stops syncing. Other devices are not affected.</source>
        <translation>Este dispositivo conserva todo lo que tiene y deja de sincronizar. Los demás dispositivos no se ven afectados.</translation>
    </message>
    <message>
        <source>This device keeps its data and stops syncing</source>
        <translation>Este dispositivo conserva sus datos y deja de sincronizar</translation>
    </message>
    <message>
        <source>This device looks like a phone, tablet or computer.</source>
        <translation>Este dispositivo parece un móvil, una tableta o un ordenador.</translation>
    </message>
    <message>
        <source>This device looks like a TV.</source>
        <translation>Este dispositivo parece una TV.</translation>
    </message>
    <message>
        <source>This did not play.</source>
        <translation>No se ha podido reproducir.</translation>
    </message>
    <message>
        <source>This is a Kids profile. Enter the PIN to change anything.</source>
        <translation>Este es un perfil infantil. Introduce el PIN para cambiar algo.</translation>
    </message>
    <message>
        <source>This may take a while</source>
        <translation>Puede tardar un poco</translation>
    </message>
    <message>
        <source>This one</source>
        <translation>Esta</translation>
    </message>
    <message>
        <source>This page lists the categories whose names say anime, manga, donghua, shonen and similar, and titles marked (Anime). Your library has none. Anime in a category named something else is still under Series and Movies.</source>
        <translation>Esta página muestra las categorías cuyo nombre dice anime, manga, donghua, shonen y similares, y los títulos marcados con (Anime). Tu biblioteca no tiene ninguno. El anime de una categoría con otro nombre sigue en Series y Películas.</translation>
    </message>
    <message>
        <source>This release has no download for this device yet.</source>
        <translation>Esta versión aún no tiene descarga para este dispositivo.</translation>
    </message>
    <message>
        <source>This version of Android only lets an app open itself at start-up if it may &quot;Display over other apps&quot;. Turn that on for Velmora on the next screen.</source>
        <translation>Esta versión de Android solo deja que una app se abra sola al arrancar si puede &quot;Mostrar sobre otras apps&quot;. Actívalo para Velmora en la siguiente pantalla.</translation>
    </message>
    <message>
        <source>This version of Velmora is updated by whatever installed it (the web page itself, or the App Store / TestFlight on Apple devices), not from inside the app.</source>
        <translation>Esta versión de Velmora la actualiza lo que la instaló (la propia página web, o la App Store / TestFlight en los dispositivos de Apple), no la propia app.</translation>
    </message>
    <message>
        <source>Three huge buttons, high contrast and plain words: Watch TV, Movies and shows, Find. Nothing else on screen.</source>
        <translation>Tres botones enormes, alto contraste y palabras sencillas: Ver la TV, Películas y series, Buscar. Nada más en pantalla.</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Jue</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jueves</translation>
    </message>
    <message>
        <source>Titles you skipped stay out for a month. Saved ones are in My List.</source>
        <translation>Los títulos que descartaste no vuelven en un mes. Los guardados están en Mi lista.</translation>
    </message>
    <message>
        <source>TMDB API key</source>
        <translation>Clave de API de TMDB</translation>
    </message>
    <message>
        <source>TMDB API key (v3)</source>
        <translation>Clave de API de TMDB (v3)</translation>
    </message>
    <message>
        <source>To an account you already have on your sync server</source>
        <translation>Con una cuenta que ya tienes en tu servidor de sincronización</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Today&apos;s picks</source>
        <translation>Propuestas de hoy</translation>
    </message>
    <message>
        <source>TOMORROW</source>
        <translation>MAÑANA</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>TONIGHT</source>
        <translation>ESTA NOCHE</translation>
    </message>
    <message>
        <source>Tonight</source>
        <translation>Tonight</translation>
    </message>
    <message>
        <source>Tonight I feel like a</source>
        <translation>Esta noche me apetece ver</translation>
    </message>
    <message>
        <source>TONIGHT, YOUR WAY</source>
        <translation>ESTA NOCHE, A TU MANERA</translation>
    </message>
    <message>
        <source>Top rated</source>
        <translation>Mejor valorados</translation>
    </message>
    <message>
        <source>Top rated movies</source>
        <translation>Películas mejor valoradas</translation>
    </message>
    <message>
        <source>Top rated series</source>
        <translation>Series mejor valoradas</translation>
    </message>
    <message>
        <source>Total running time</source>
        <translation>Duración total</translation>
    </message>
    <message>
        <source>Trailer</source>
        <translation>Tráiler</translation>
    </message>
    <message>
        <source>Trending movies</source>
        <translation>Películas en tendencia</translation>
    </message>
    <message>
        <source>Trending series</source>
        <translation>Series en tendencia</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Volver a intentarlo</translation>
    </message>
    <message>
        <source>Try demo mode</source>
        <translation>Probar el modo demo</translation>
    </message>
    <message>
        <source>Trying another copy of {name}</source>
        <translation>Probando otra copia de {name}</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Martes</translation>
    </message>
    <message>
        <source>TV</source>
        <translation>TV</translation>
    </message>
    <message>
        <source>TV guide</source>
        <translation>Guía de TV</translation>
    </message>
    <message>
        <source>TV mode</source>
        <translation>Modo TV</translation>
    </message>
    <message>
        <source>TV mode lays the screen out for a remote: a bold focus outline and safe margins.</source>
        <translation>El modo TV adapta la pantalla a un mando a distancia: un contorno de selección grueso y márgenes de seguridad.</translation>
    </message>
    <message>
        <source>TV zoom</source>
        <translation>Zoom de TV</translation>
    </message>
    <message>
        <source>Type a name</source>
        <translation>Escribe un nombre</translation>
    </message>
    <message>
        <source>Type at least two letters.
Several words narrow it down, and small typos are forgiven.</source>
        <translation>Escribe al menos dos letras.
Varias palabras afinan la búsqueda y se perdonan las pequeñas erratas.</translation>
    </message>
    <message>
        <source>Type to find a channel, movie or series.
Start with / for commands, such as /live or /guide.</source>
        <translation>Escribe para encontrar un canal, una película o una serie.
Empieza con / para los comandos, como /live o /guide.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Undo all</source>
        <translation>Deshacer todo</translation>
    </message>
    <message>
        <source>Undo every change?</source>
        <translation>¿Deshacer todos los cambios?</translation>
    </message>
    <message>
        <source>Undo my changes to this channel</source>
        <translation>Deshacer mis cambios en este canal</translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation>Activar sonido</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Dejar de fijar</translation>
    </message>
    <message>
        <source>until {end}</source>
        <translation>hasta las {end}</translation>
    </message>
    <message>
        <source>until {end}  ·  Next: {title} {start}</source>
        <translation>hasta las {end}  ·  Después: {title} {start}</translation>
    </message>
    <message>
        <source>UP NEXT  ·  {n}</source>
        <translation>A CONTINUACIÓN  ·  {n}</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Actualizar ahora</translation>
    </message>
    <message>
        <source>Use my sync account</source>
        <translation>Usar mi cuenta de sincronización</translation>
    </message>
    <message>
        <source>Use this profile</source>
        <translation>Usar este perfil</translation>
    </message>
    <message>
        <source>Used when a stream offers several tracks</source>
        <translation>Se usa cuando una emisión ofrece varias pistas</translation>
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
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Username (needed to download)</source>
        <translation>Usuario (necesario para descargar)</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Version {version} is available</source>
        <translation>La versión {version} está disponible</translation>
    </message>
    <message>
        <source>Version, platform and settings. No logins, addresses or keys.</source>
        <translation>Versión, plataforma y ajustes. Sin datos de acceso, direcciones ni claves.</translation>
    </message>
    <message>
        <source>Version, updates, support</source>
        <translation>Versión, actualizaciones, soporte</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Video output</source>
        <translation>Salida de vídeo</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>Voice search</source>
        <translation>Búsqueda por voz</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Wall</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Watch again</source>
        <translation>Volver a ver</translation>
    </message>
    <message>
        <source>Watch again from the start</source>
        <translation>Volver a verlo desde el principio</translation>
    </message>
    <message>
        <source>Watch channel</source>
        <translation>Ver canal</translation>
    </message>
    <message>
        <source>Watch from the archive</source>
        <translation>Ver desde el archivo</translation>
    </message>
    <message>
        <source>Watch from the start</source>
        <translation>Ver desde el principio</translation>
    </message>
    <message>
        <source>Watch live</source>
        <translation>Ver en directo</translation>
    </message>
    <message>
        <source>Watch now</source>
        <translation>Ver ahora</translation>
    </message>
    <message>
        <source>WATCH ON</source>
        <translation>VER EN</translation>
    </message>
    <message>
        <source>Watch page</source>
        <translation>Página de reproducción</translation>
    </message>
    <message>
        <source>Watch TV</source>
        <translation>Ver la TV</translation>
    </message>
    <message>
        <source>Watch {name} now</source>
        <translation>Ver {name} ahora</translation>
    </message>
    <message>
        <source>WATCHED LATELY</source>
        <translation>VISTO RECIENTEMENTE</translation>
    </message>
    <message>
        <source>Watching</source>
        <translation>Visionado</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mié</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Miércoles</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Te damos la bienvenida</translation>
    </message>
    <message>
        <source>What is on now</source>
        <translation>Qué se emite ahora</translation>
    </message>
    <message>
        <source>What is synced</source>
        <translation>Qué se sincroniza</translation>
    </message>
    <message>
        <source>What the player did last time, to find out why a video would not play</source>
        <translation>Lo que hizo el reproductor la última vez, para averiguar por qué no se reproducía un vídeo</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>Novedades</translation>
    </message>
    <message>
        <source>What&apos;s on, the schedule, other copies</source>
        <translation>Qué se emite, la programación, otras copias</translation>
    </message>
    <message>
        <source>When a file marks its credits, offer the next episode as they start instead of when the file ends. Needs &quot;Play the next episode&quot; above.</source>
        <translation>Cuando un archivo marca sus créditos, ofrece el siguiente episodio al empezar los créditos en lugar de al terminar el archivo. Necesita &quot;Reproducir el siguiente episodio&quot; de arriba.</translation>
    </message>
    <message>
        <source>When a video has them</source>
        <translation>Cuando un vídeo los tiene</translation>
    </message>
    <message>
        <source>When an episode ends, the next one starts after a 10 second countdown you can cancel</source>
        <translation>Cuando termina un episodio, el siguiente empieza tras una cuenta atrás de 10 segundos que puedes cancelar</translation>
    </message>
    <message>
        <source>When Velmora opens and closes, a little after you change something, and every few minutes</source>
        <translation>Al abrir y cerrar Velmora, poco después de que cambies algo y cada pocos minutos</translation>
    </message>
    <message>
        <source>Who is watching, Kids profiles, PIN lock</source>
        <translation>Quién está viendo, perfiles infantiles, bloqueo con PIN</translation>
    </message>
    <message>
        <source>Who&apos;s watching?</source>
        <translation>¿Quién está viendo?</translation>
    </message>
    <message>
        <source>Why it is here. </source>
        <translation>Por qué está aquí. </translation>
    </message>
    <message>
        <source>With a PIN set: Settings are locked while a Kids profile is in use, leaving a Kids profile asks for the PIN, and a profile marked &quot;Needs PIN&quot; asks for it too. A Kids profile shows only categories that look made for children, judged by their names. This is a family lock for a shared screen, not high security.</source>
        <translation>Con un PIN establecido: Ajustes se bloquea mientras se usa un perfil infantil, salir de un perfil infantil pide el PIN y un perfil marcado con &quot;Needs PIN&quot; también lo pide. Un perfil infantil solo muestra las categorías que parecen pensadas para niños, a juzgar por su nombre. Es un bloqueo familiar para una pantalla compartida, no un sistema de alta seguridad.</translation>
    </message>
    <message>
        <source>With TV guide</source>
        <translation>Con guía de TV</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>Procesando…</translation>
    </message>
    <message>
        <source>Works with Chromecast and TVs with Chromecast built in. The TV opens the stream itself, so a provider that allows one connection at a time will count two. Streams a Chromecast cannot play (some codecs, or a provider that checks the device) will fail. For AirPlay, use Screen Mirroring from the system menu.</source>
        <translation>Funciona con Chromecast y con televisores con Chromecast integrado. La TV abre la emisión por su cuenta, así que un proveedor que permite una sola conexión a la vez contará dos. Las emisiones que un Chromecast no puede reproducir (algunos códecs, o un proveedor que comprueba el dispositivo) fallarán. Para AirPlay, usa Duplicar pantalla desde el menú del sistema.</translation>
    </message>
    <message>
        <source>Works with Chromecast and TVs with Chromecast built in. The TV opens the stream itself, so a provider that allows one connection at a time will count two. Streams a Chromecast cannot play (some codecs, or a provider that checks the device) will fail. The stream&apos;s address, with any login in it, is handed to the device.</source>
        <translation>Funciona con Chromecast y con televisores con Chromecast integrado. La TV abre la emisión por su cuenta, así que un proveedor que permite una sola conexión a la vez contará dos. Las emisiones que un Chromecast no puede reproducir (algunos códecs, o un proveedor que comprueba el dispositivo) fallarán. La dirección de la emisión, con el inicio de sesión que lleve, se entrega al dispositivo.</translation>
    </message>
    <message>
        <source>Wrong PIN</source>
        <translation>PIN incorrecto</translation>
    </message>
    <message>
        <source>Xtream</source>
        <translation>Xtream</translation>
    </message>
    <message>
        <source>Xtream login</source>
        <translation>Acceso Xtream</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Ayer</translation>
    </message>
    <message>
        <source>You are all set. Your provider and everything else stay as they are.</source>
        <translation>Todo listo. Tu proveedor y todo lo demás se quedan como están.</translation>
    </message>
    <message>
        <source>You can switch any time in Settings &gt; Appearance &gt; Layout.</source>
        <translation>Puedes cambiarlo cuando quieras en Ajustes &gt; Apariencia &gt; Diseño.</translation>
    </message>
    <message>
        <source>You have {version}. The update is downloaded and installed here, without opening a browser.</source>
        <translation>Tienes la {version}. La actualización se descarga e instala aquí, sin abrir el navegador.</translation>
    </message>
    <message>
        <source>Your account and everything the server keeps for it are deleted for good. Your devices keep their own data. Type your password to confirm.</source>
        <translation>Tu cuenta y todo lo que el servidor guarda de ella se eliminan para siempre. Tus dispositivos conservan sus propios datos. Escribe tu contraseña para confirmar.</translation>
    </message>
    <message>
        <source>Your browser decides the decoder, buffering, languages and shaders. Use a desktop or mobile app for those options.</source>
        <translation>Tu navegador decide el decodificador, el búfer, los idiomas y los shaders. Usa una app de escritorio o móvil para esas opciones.</translation>
    </message>
    <message>
        <source>Your login travels over your home network only, unencrypted.</source>
        <translation>Tus datos de acceso solo viajan por tu red doméstica, sin cifrar.</translation>
    </message>
    <message>
        <source>Your login travels over your home network only.</source>
        <translation>Tus datos de acceso solo viajan por tu red doméstica.</translation>
    </message>
    <message>
        <source>Your phone sent this source. Add it?</source>
        <translation>Tu teléfono ha enviado esta fuente. ¿Quieres añadirla?</translation>
    </message>
    <message>
        <source>Your saved settings could not be read. Velmora started afresh and kept the damaged file.</source>
        <translation>No se pudieron leer tus ajustes guardados. Velmora empezó de cero y conservó el archivo dañado.</translation>
    </message>
    <message>
        <source>Your screen</source>
        <translation>Tu pantalla</translation>
    </message>
    <message>
        <source>{layout} paints its own backdrop, so only the accent changes there.</source>
        <translation>{layout} pinta su propio fondo, así que allí solo cambia el acento.</translation>
    </message>
    <message>
        <source>{live} channels · {movies} movies · {series} series</source>
        <translation>{live} canales · {movies} películas · {series} series</translation>
    </message>
    <message>
        <source>{name}  ·  press OK to watch</source>
        <translation>{name}  ·  pulsa OK para ver</translation>
    </message>
    <message>
        <source>{name}  ·  tap to watch</source>
        <translation>{name}  ·  toca para ver</translation>
    </message>
    <message>
        <source>{n} days ago</source>
        <translation>hace {n} días</translation>
    </message>
    <message>
        <source>{n} episodes · {seen} watched</source>
        <translation>{n} episodios · {seen} vistos</translation>
    </message>
    <message>
        <source>{n} h ago</source>
        <translation>hace {n} h</translation>
    </message>
    <message>
        <source>{n} min ago</source>
        <translation>hace {n} min</translation>
    </message>
    <message>
        <source>{n} result</source>
        <translation>{n} resultado</translation>
    </message>
    <message>
        <source>{n} results</source>
        <translation>{n} resultados</translation>
    </message>
    <message>
        <source>  ·  in use</source>
        <translation>  ·  en uso</translation>
    </message>
    <message>
        <source> · {n} hidden by filter</source>
        <translation> · {n} ocultos por el filtro</translation>
    </message>
    <message>
        <source>↑↓ move   OK open   hold OK save</source>
        <translation>↑↓ mover   OK abrir   mantén OK guardar</translation>
    </message>
    <message>
        <source>▲ ▼  CHANNEL</source>
        <translation>▲ ▼  CANAL</translation>
    </message>
    <message>
        <source>▲▼  Move      OK  Open      ◀  Back</source>
        <translation>▲▼  Mover      OK  Abrir      ◀  Atrás</translation>
    </message>
    <message>
        <source>themoviedb.org &gt; Settings &gt; API</source>
        <translation>themoviedb.org &gt; Settings &gt; API</translation>
    </message>
    <message>
        <source>3 seconds</source>
        <translation>3 segundos</translation>
    </message>
    <message>
        <source>8 seconds</source>
        <translation>8 segundos</translation>
    </message>
    <message>
        <source>15 seconds</source>
        <translation>15 segundos</translation>
    </message>
    <message>
        <source>30 seconds</source>
        <translation>30 segundos</translation>
    </message>
    <message>
        <source>60 seconds</source>
        <translation>60 segundos</translation>
    </message>
    <message>
        <source>2 minutes</source>
        <translation>2 minutos</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 minutos</translation>
    </message>
    <message>
        <source>6 PM</source>
        <translation>6 p. m.</translation>
    </message>
    <message>
        <source>7 PM</source>
        <translation>7 p. m.</translation>
    </message>
    <message>
        <source>8 PM</source>
        <translation>8 p. m.</translation>
    </message>
    <message>
        <source>9 PM</source>
        <translation>9 p. m.</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>Siempre</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Oculta</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Bajo</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Where I left off</source>
        <translation>Donde lo dejé</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Árabe</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Neerlandés</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polaco</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Ruso</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Turco</translation>
    </message>
    <message>
        <source>Could not update the saved copy: {error}</source>
        <translation>No se pudo actualizar la copia guardada: {error}</translation>
    </message>
    <message>
        <source>Saved library cleared</source>
        <translation>Biblioteca guardada borrada</translation>
    </message>
    <message>
        <source>Showing the copy saved {age}; updating it now.</source>
        <translation>Mostrando la copia guardada {age}; actualizándola ahora.</translation>
    </message>
    <message>
        <source>Own My List, history and resume positions</source>
        <translation>Su propia Mi lista, historial y posiciones de reanudación</translation>
    </message>
    <message>
        <source>Sources</source>
        <translation>Fuentes</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
</context>
</TS>
