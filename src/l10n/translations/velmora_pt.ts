<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="en">
<context>
    <name>Velmora</name>
    <message>
        <source> + {n} more</source>
        <translation> e mais {n}</translation>
    </message>
    <message>
        <source>-{t} behind live</source>
        <translation>-{t} atrás do ao vivo</translation>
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
        <translation>A partir de 7</translation>
    </message>
    <message>
        <source>8 and up</source>
        <translation>A partir de 8</translation>
    </message>
    <message>
        <source>90 seconds</source>
        <translation>90 segundos</translation>
    </message>
    <message>
        <source>A collection is a list you name, like &quot;Friday movie night&quot; or &quot;Kids&quot;.
Open a movie or a series and choose Add to collection.</source>
        <translation>Uma coleção é uma lista com o nome que você quiser, como &quot;Sessão de cinema de sexta&quot; ou &quot;Crianças&quot;.
Abra um filme ou uma série e escolha Adicionar a uma coleção.</translation>
    </message>
    <message>
        <source>A couple of quick choices about your screen and how the app looks.</source>
        <translation>Algumas escolhas rápidas sobre a sua tela e a aparência do app.</translation>
    </message>
    <message>
        <source>A deck of picks for tonight. Skip, save or play with four keys, or swipe on a phone.</source>
        <translation>Um baralho de sugestões para hoje à noite. Pule, salve ou assista com quatro teclas, ou deslize no celular.</translation>
    </message>
    <message>
        <source>A few playback defaults.</source>
        <translation>Alguns padrões de reprodução.</translation>
    </message>
    <message>
        <source>A launcher of big colored tiles, with what you were watching underneath. Nothing to learn.</source>
        <translation>Um lançador de grandes blocos coloridos, com o que você estava assistindo logo abaixo. Nada para aprender.</translation>
    </message>
    <message>
        <source>A live channel playing in the top half and a strip of channels under it. Move along the strip to surf; OK goes full screen.</source>
        <translation>Um canal ao vivo na metade de cima e uma faixa de canais embaixo. Percorra a faixa para zapear; OK abre em tela cheia.</translation>
    </message>
    <message>
        <source>A movie or episode pauses when the tab or window is hidden or the app goes to the background, and carries on when you come back. One you paused yourself stays paused.</source>
        <translation>Um filme ou episódio pausa quando a aba ou a janela fica oculta ou o app vai para segundo plano, e continua quando você volta. O que você mesmo pausou continua pausado.</translation>
    </message>
    <message>
        <source>A playlist address. Links that contain a username and password work too.</source>
        <translation>O endereço de uma playlist. Links que contêm usuário e senha também funcionam.</translation>
    </message>
    <message>
        <source>A poster wall. The focused title gets a details panel; navigation is one pill.</source>
        <translation>Um mural de pôsteres. O título em foco ganha um painel de detalhes; a navegação é uma única pílula.</translation>
    </message>
    <message>
        <source>A prompt. Type to find channels, movies and series as you type, or start with a slash for a command. Plain and fast.</source>
        <translation>Um prompt. Digite e encontre canais, filmes e séries enquanto escreve, ou comece com uma barra para um comando. Simples e rápido.</translation>
    </message>
    <message>
        <source>A to Z</source>
        <translation>De A a Z</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Accent color</source>
        <translation>Cor de destaque</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Conta</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Add &quot;{name}&quot; to</source>
        <translation>Adicionar &quot;{name}&quot; a</translation>
    </message>
    <message>
        <source>Add a profile</source>
        <translation>Adicionar um perfil</translation>
    </message>
    <message>
        <source>Add another source</source>
        <translation>Adicionar outra fonte</translation>
    </message>
    <message>
        <source>Add anyway</source>
        <translation>Adicionar mesmo assim</translation>
    </message>
    <message>
        <source>Add custom</source>
        <translation>Adicionar personalizado</translation>
    </message>
    <message>
        <source>Add custom shader</source>
        <translation>Adicionar shader personalizado</translation>
    </message>
    <message>
        <source>Add free public channels</source>
        <translation>Adicionar canais públicos gratuitos</translation>
    </message>
    <message>
        <source>Add to a collection</source>
        <translation>Adicionar a uma coleção</translation>
    </message>
    <message>
        <source>Add to My List</source>
        <translation>Adicionar à Minha lista</translation>
    </message>
    <message>
        <source>Add to My list</source>
        <translation>Adicionar à Minha lista</translation>
    </message>
    <message>
        <source>Add your OpenSubtitles API key under Settings &gt; Network first.</source>
        <translation>Primeiro adicione sua chave de API do OpenSubtitles em Configurações &gt; Rede.</translation>
    </message>
    <message>
        <source>Add your OpenSubtitles API key under Settings &gt; Playback first.</source>
        <translation>Primeiro adicione sua chave de API do OpenSubtitles em Configurações &gt; Reprodução.</translation>
    </message>
    <message>
        <source>Added to My list</source>
        <translation>Adicionado à Minha lista</translation>
    </message>
    <message>
        <source>Age rating</source>
        <translation>Classificação indicativa</translation>
    </message>
    <message>
        <source>ALL</source>
        <translation>TUDO</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tudo</translation>
    </message>
    <message>
        <source>All done for today</source>
        <translation>Por hoje é só</translation>
    </message>
    <message>
        <source>All favourites are removed.</source>
        <translation>Todos os favoritos são removidos.</translation>
    </message>
    <message>
        <source>All sport</source>
        <translation>Todos os esportes</translation>
    </message>
    <message>
        <source>Alphabetical channels, movies, series and categories instead of the provider&apos;s order</source>
        <translation>Canais, filmes, séries e categorias em ordem alfabética em vez da ordem do provedor</translation>
    </message>
    <message>
        <source>Already live</source>
        <translation>Já ao vivo</translation>
    </message>
    <message>
        <source>Also show this source in the library</source>
        <translation>Mostrar esta fonte também na biblioteca</translation>
    </message>
    <message>
        <source>An evening planner. One timeline of what is on now, what starts later, what you are halfway through and what you saved.</source>
        <translation>Um planejador da noite. Uma só linha do tempo com o que está passando agora, o que começa depois, o que você parou no meio e o que salvou.</translation>
    </message>
    <message>
        <source>An Xtream login (server, username, password) or an M3U playlist link.</source>
        <translation>Um login Xtream (servidor, usuário, senha) ou o link de uma playlist M3U.</translation>
    </message>
    <message>
        <source>Android asks you to allow Velmora to install apps, once. Turn on &quot;Allow from this source&quot; on the next screen, press Back to return here, then tap Continue.</source>
        <translation>O Android pede uma única vez que você permita que o Velmora instale apps. Ative &quot;Permitir desta fonte&quot; na próxima tela, pressione Voltar para retornar aqui e toque em Continuar.</translation>
    </message>
    <message>
        <source>Android TV and Google TV: shows the films and episodes you are partway through as a row on the TV home screen, so one press picks up where you stopped. Other devices ignore this.</source>
        <translation>Android TV e Google TV: mostra os filmes e episódios que você parou no meio como uma fileira na tela inicial da TV, para continuar de onde parou com um só toque. Outros dispositivos ignoram isso.</translation>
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
        <translation>Outro dispositivo esvaziou a Minha lista, então este a manteve.</translation>
    </message>
    <message>
        <source>The sync server no longer held what this device had synced, so this device kept its data and sent it back.</source>
        <translation>O servidor de sincronização já não tinha o que este dispositivo tinha sincronizado, por isso este dispositivo manteve os seus dados e voltou a enviá-los.</translation>
    </message>
    <message>
        <source>The sync server&apos;s answer would have removed all your sources and profiles, so this device kept them.</source>
        <translation>O servidor de sincronização teria removido todas as suas fontes e perfis, por isso este dispositivo manteve-os.</translation>
    </message>
    <message>
        <source>The sync server&apos;s answer would have removed all your sources, so this device kept them.</source>
        <translation>O servidor de sincronização teria removido todas as suas fontes, por isso este dispositivo manteve-as.</translation>
    </message>
    <message>
        <source>The sync server&apos;s answer would have removed all your profiles, so this device kept them.</source>
        <translation>O servidor de sincronização teria removido todos os seus perfis, por isso este dispositivo manteve-os.</translation>
    </message>
    <message>
        <source>Too many wrong PINs were sent, so this pairing is locked. Start again for a new code.</source>
        <translation>Foram enviados demasiados PIN errados, por isso este emparelhamento está bloqueado. Comece de novo para obter um código novo.</translation>
    </message>
    <message>
        <source>Any category</source>
        <translation>Qualquer categoria</translation>
    </message>
    <message>
        <source>Any rating</source>
        <translation>Qualquer nota</translation>
    </message>
    <message>
        <source>API key</source>
        <translation>Chave de API</translation>
    </message>
    <message>
        <source>App icon</source>
        <translation>Ícone do app</translation>
    </message>
    <message>
        <source>App language</source>
        <translation>Idioma do app</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Aparência</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>ARCHIVE</source>
        <translation>ARQUIVO</translation>
    </message>
    <message>
        <source>As in Settings</source>
        <translation>Como nas Configurações</translation>
    </message>
    <message>
        <source>At least 8 characters</source>
        <translation>Pelo menos 8 caracteres</translation>
    </message>
    <message>
        <source>AUDIO</source>
        <translation>ÁUDIO</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Áudio</translation>
    </message>
    <message>
        <source>Audio &amp; subtitles</source>
        <translation>Áudio e legendas</translation>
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
        <translation>Auto mostra nos menus quando sua biblioteca tem anime. Ligado, aparece sempre; desligado, fica oculto.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Back to defaults. Sources, My List and history are kept.</source>
        <translation>Volta aos padrões. Fontes, Minha lista e histórico são mantidos.</translation>
    </message>
    <message>
        <source>Back to live</source>
        <translation>Voltar ao ao vivo</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fundo</translation>
    </message>
    <message>
        <source>Background box</source>
        <translation>Caixa de fundo</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Cópia de segurança</translation>
    </message>
    <message>
        <source>Backup, history, reset</source>
        <translation>Backup, histórico, redefinição</translation>
    </message>
    <message>
        <source>Bento</source>
        <translation>Bento</translation>
    </message>
    <message>
        <source>Best match</source>
        <translation>Mais relevantes</translation>
    </message>
    <message>
        <source>Big type and almost no posters. A list of words that opens what is inside. Light to run.</source>
        <translation>Letras grandes e quase nenhum pôster. Uma lista de palavras que abre o que há dentro. Leve para rodar.</translation>
    </message>
    <message>
        <source>Bigger posters show fewer per row</source>
        <translation>Pôsteres maiores mostram menos por fileira</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Taxa de bits</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Preto</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrito</translation>
    </message>
    <message>
        <source>Bring your own provider</source>
        <translation>Traga seu próprio provedor</translation>
    </message>
    <message>
        <source>Bring your own provider. We just play it.</source>
        <translation>Traga seu próprio provedor. Nós só reproduzimos.</translation>
    </message>
    <message>
        <source>Browse free public channels</source>
        <translation>Explorar canais públicos gratuitos</translation>
    </message>
    <message>
        <source>Browse public lists by category, country or language and add as many as you like</source>
        <translation>Explore listas públicas por categoria, país ou idioma e adicione quantas quiser</translation>
    </message>
    <message>
        <source>Browse series</source>
        <translation>Explorar séries</translation>
    </message>
    <message>
        <source>Browser playback</source>
        <translation>Reprodução no navegador</translation>
    </message>
    <message>
        <source>Browsers do not allow changing this.</source>
        <translation>Os navegadores não permitem mudar isso.</translation>
    </message>
    <message>
        <source>Browsing</source>
        <translation>Navegação</translation>
    </message>
    <message>
        <source>Built around channels and what is on now.</source>
        <translation>Feitos em torno dos canais e do que está passando agora.</translation>
    </message>
    <message>
        <source>Cable Box</source>
        <translation>Cable Box</translation>
    </message>
    <message>
        <source>Cable Box and Mosaic play their channels right on the home screen. Turn this off if your device stutters.</source>
        <translation>Cable Box e Mosaic reproduzem seus canais direto na tela inicial. Desligue se o seu dispositivo travar.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cast</source>
        <translation>Transmitir</translation>
    </message>
    <message>
        <source>Cast to TV</source>
        <translation>Transmitir para a TV</translation>
    </message>
    <message>
        <source>Cast: {names}</source>
        <translation>Elenco: {names}</translation>
    </message>
    <message>
        <source>Casting to {name}</source>
        <translation>Transmitindo para {name}</translation>
    </message>
    <message>
        <source>Casting. Playing here is paused.</source>
        <translation>Transmitindo. A reprodução aqui está pausada.</translation>
    </message>
    <message>
        <source>Catch-up</source>
        <translation>Diferido</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categorias</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoria</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Alterar</translation>
    </message>
    <message>
        <source>Change anything later</source>
        <translation>Você pode mudar tudo depois</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Alterar senha</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>Alterar PIN</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Channel check</source>
        <translation>Verificação de canais</translation>
    </message>
    <message>
        <source>Channel details</source>
        <translation>Detalhes do canal</translation>
    </message>
    <message>
        <source>Channel name or number</source>
        <translation>Nome ou número do canal</translation>
    </message>
    <message>
        <source>Channel options</source>
        <translation>Opções do canal</translation>
    </message>
    <message>
        <source>Channel-first. Categories, a numbered channel list with what is on now, and a details pane.</source>
        <translation>Canais em primeiro lugar. Categorias, uma lista numerada de canais com o que está passando agora e um painel de detalhes.</translation>
    </message>
    <message>
        <source>CHANNELS</source>
        <translation>CANAIS</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canais</translation>
    </message>
    <message>
        <source>Channels you renamed, hid or pinned to the top. Undo any of them here.</source>
        <translation>Canais que você renomeou, ocultou ou fixou no topo. Desfaça qualquer uma dessas mudanças aqui.</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Capítulos</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>Carvão</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Verificar atualizações</translation>
    </message>
    <message>
        <source>Check live channels</source>
        <translation>Verificar canais ao vivo</translation>
    </message>
    <message>
        <source>Check the Lumbra address in Settings &gt; Appearance.</source>
        <translation>Confira o endereço do Lumbra em Configurações &gt; Aparência.</translation>
    </message>
    <message>
        <source>Check your connection, then try again.</source>
        <translation>Verifique sua conexão e tente novamente.</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Verificando...</translation>
    </message>
    <message>
        <source>Checking… {done} of {total}</source>
        <translation>Verificando… {done} de {total}</translation>
    </message>
    <message>
        <source>Checks DNS, IPv4 and IPv6 and an HTTP request to your provider. No logins are shown.</source>
        <translation>Verifica DNS, IPv4 e IPv6 e uma requisição HTTP ao seu provedor. Nenhum login é exibido.</translation>
    </message>
    <message>
        <source>Choose a new PIN</source>
        <translation>Escolha um novo PIN</translation>
    </message>
    <message>
        <source>Choose how Velmora is laid out. The colors change right away.</source>
        <translation>Escolha o layout do Velmora. As cores mudam na hora.</translation>
    </message>
    <message>
        <source>Cinematic. One big feature on Home, a slim icon rail, rows of posters.</source>
        <translation>Cinematográfico. Um grande destaque no Início, uma barra fina de ícones e fileiras de pôsteres.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Clear &quot;continue watching&quot;</source>
        <translation>Limpar &quot;continuar assistindo&quot;</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Limpar tudo</translation>
    </message>
    <message>
        <source>Clear filters</source>
        <translation>Limpar filtros</translation>
    </message>
    <message>
        <source>Clear image cache</source>
        <translation>Limpar o cache de imagens</translation>
    </message>
    <message>
        <source>Clear My List</source>
        <translation>Limpar a Minha lista</translation>
    </message>
    <message>
        <source>Clear saved library</source>
        <translation>Limpar a biblioteca salva</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Close mini player</source>
        <translation>Fechar o miniplayer</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Coleção</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Coleções</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Cores</translation>
    </message>
    <message>
        <source>Coming up</source>
        <translation>Em breve</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>Compacto</translation>
    </message>
    <message>
        <source>Confirm the install on the screen Android shows. Velmora reopens when it is done.</source>
        <translation>Confirme a instalação na tela que o Android mostrar. O Velmora reabre quando terminar.</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Connect my provider</source>
        <translation>Conectar meu provedor</translation>
    </message>
    <message>
        <source>Connect your provider</source>
        <translation>Conecte seu provedor</translation>
    </message>
    <message>
        <source>Connection test</source>
        <translation>Teste de conexão</translation>
    </message>
    <message>
        <source>Connection to {host}</source>
        <translation>Conexão com {host}</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>Container</source>
        <translation>Contêiner</translation>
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
        <translation>CONTINUAR ASSISTINDO</translation>
    </message>
    <message>
        <source>Continue watching</source>
        <translation>Continuar assistindo</translation>
    </message>
    <message>
        <source>Continue watching on the home screen</source>
        <translation>Continuar assistindo na tela inicial</translation>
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
        <translation>CÓPIA</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy backup to clipboard</source>
        <translation>Copiar o backup para a área de transferência</translation>
    </message>
    <message>
        <source>Copy diagnostics</source>
        <translation>Copiar diagnóstico</translation>
    </message>
    <message>
        <source>Copy log</source>
        <translation>Copiar log</translation>
    </message>
    <message>
        <source>Could not load TMDB.</source>
        <translation>Não foi possível carregar o TMDB.</translation>
    </message>
    <message>
        <source>Could not start the mini player.</source>
        <translation>Não foi possível iniciar o miniplayer.</translation>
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
        <translation>PAÍS (ESCOLHA QUANTOS QUISER)</translation>
    </message>
    <message>
        <source>Create account</source>
        <translation>Criar conta</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Criar uma conta</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Criada por</translation>
    </message>
    <message>
        <source>Current password</source>
        <translation>Senha atual</translation>
    </message>
    <message>
        <source>Current PIN</source>
        <translation>PIN atual</translation>
    </message>
    <message>
        <source>Current source</source>
        <translation>Fonte atual</translation>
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
        <translation>Dados e backup</translation>
    </message>
    <message>
        <source>DAY</source>
        <translation>DIA</translation>
    </message>
    <message>
        <source>Daylight</source>
        <translation>Daylight</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezembro</translation>
    </message>
    <message>
        <source>Decide for me</source>
        <translation>Decida por mim</translation>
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
        <translation>Padrão</translation>
    </message>
    <message>
        <source>Default movie speed</source>
        <translation>Velocidade padrão dos filmes</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Delete &quot;{name}&quot;?</source>
        <translation>Excluir &quot;{name}&quot;?</translation>
    </message>
    <message>
        <source>Delete the account</source>
        <translation>Excluir a conta</translation>
    </message>
    <message>
        <source>Delete the account?</source>
        <translation>Excluir a conta?</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalhes</translation>
    </message>
    <message>
        <source>Device language</source>
        <translation>Idioma do dispositivo</translation>
    </message>
    <message>
        <source>Directed by</source>
        <translation>Dirigido por</translation>
    </message>
    <message>
        <source>Director</source>
        <translation>Direção</translation>
    </message>
    <message>
        <source>Discover</source>
        <translation>Descobrir</translation>
    </message>
    <message>
        <source>Discover needs a TMDB key. Add yours in Settings &gt; Network &amp; metadata.</source>
        <translation>Descobrir precisa de uma chave do TMDB. Adicione a sua em Configurações &gt; Rede e metadados.</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Dispensar</translation>
    </message>
    <message>
        <source>Distance from bottom</source>
        <translation>Distância da parte de baixo</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Downloading {version}</source>
        <translation>Baixando {version}</translation>
    </message>
    <message>
        <source>Drifting posters when nothing has been pressed for a while and nothing is playing. Auto is 10 minutes on a TV and off elsewhere.</source>
        <translation>Pôsteres flutuando quando nada é pressionado por um tempo e nada está tocando. Auto são 10 minutos em uma TV e desligado nos outros aparelhos.</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>e.g. MyPlayer/1.0</source>
        <translation>ex.: MyPlayer/1.0</translation>
    </message>
    <message>
        <source>Each profile keeps its own My List, history and resume positions</source>
        <translation>Cada perfil tem a própria Minha lista, histórico e pontos de retomada</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Edited channels</source>
        <translation>Canais editados</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Vazio</translation>
    </message>
    <message>
        <source>Enabled shaders run top to bottom. Drag to change the order. Changes apply to the next video and live in the player&apos;s Shaders menu.</source>
        <translation>Os shaders ativados são aplicados de cima para baixo. Arraste para mudar a ordem. As mudanças valem a partir do próximo vídeo e ficam no menu Shaders do player.</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglês</translation>
    </message>
    <message>
        <source>Another source is already saved as %1. Choose another name.</source>
        <translation>Já existe outra fonte guardada como %1. Escolha outro nome.</translation>
    </message>
    <message>
        <source>Enter a server address first.</source>
        <translation>Primeiro digite o endereço de um servidor.</translation>
    </message>
    <message>
        <source>Enter it again</source>
        <translation>Digite novamente</translation>
    </message>
    <message>
        <source>Enter PIN</source>
        <translation>Digite o PIN</translation>
    </message>
    <message>
        <source>Enter the PIN  </source>
        <translation>Digite o PIN  </translation>
    </message>
    <message>
        <source>Episodes</source>
        <translation>Episódios</translation>
    </message>
    <message>
        <source>Every option on these pages returns to its default.</source>
        <translation>Todas as opções destas páginas voltam ao padrão.</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Para o dia a dia</translation>
    </message>
    <message>
        <source>Everything here lives in Settings. Skip setup if you like.</source>
        <translation>Tudo isso fica nas Configurações. Pule a configuração se quiser.</translation>
    </message>
    <message>
        <source>EXPERIMENTAL</source>
        <translation>EM TESTE</translation>
    </message>
    <message>
        <source>Extra large</source>
        <translation>Extra grande</translation>
    </message>
    <message>
        <source>Facts</source>
        <translation>Ficha técnica</translation>
    </message>
    <message>
        <source>Faster channel start</source>
        <translation>Início mais rápido dos canais</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>Featured</source>
        <translation>Destaque</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Fevereiro</translation>
    </message>
    <message>
        <source>Fetch channels, movies and series again</source>
        <translation>Buscar canais, filmes e séries novamente</translation>
    </message>
    <message>
        <source>Few things on screen, easy to learn.</source>
        <translation>Poucas coisas na tela, fácil de aprender.</translation>
    </message>
    <message>
        <source>Fill in missing posters</source>
        <translation>Completar pôsteres ausentes</translation>
    </message>
    <message>
        <source>Fill in your login and tap Send to TV.</source>
        <translation>Preencha seu login e toque em Send to TV.</translation>
    </message>
    <message>
        <source>Fill the screen</source>
        <translation>Preencher a tela</translation>
    </message>
    <message>
        <source>Filter channels</source>
        <translation>Filtrar canais</translation>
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
        <translation>Filtros, ordem, relógio</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Find movies and shows to watch. It opens in your browser on this device.</source>
        <translation>Encontre filmes e séries para assistir. Abre no navegador deste dispositivo.</translation>
    </message>
    <message>
        <source>find something, or type /</source>
        <translation>busque algo ou digite /</translation>
    </message>
    <message>
        <source>Forest</source>
        <translation>Floresta</translation>
    </message>
    <message>
        <source>Forget check results</source>
        <translation>Esquecer os resultados da verificação</translation>
    </message>
    <message>
        <source>Forget my skips</source>
        <translation>Esquecer o que eu pulei</translation>
    </message>
    <message>
        <source>Forget resume positions</source>
        <translation>Esquecer os pontos de retomada</translation>
    </message>
    <message>
        <source>Four channel tiles at once with the sound on one of them. Made for sport and news days.</source>
        <translation>Quatro canais ao mesmo tempo com o som em um deles. Feito para dias de esporte e de notícias.</translation>
    </message>
    <message>
        <source>Four digits. It guards Kids profiles and locked profiles.</source>
        <translation>Quatro dígitos. Protege os perfis infantis e os perfis bloqueados.</translation>
    </message>
    <message>
        <source>Four digits. Locks Settings while a Kids profile is in use</source>
        <translation>Quatro dígitos. Bloqueia as Configurações enquanto um perfil infantil está em uso</translation>
    </message>
    <message>
        <source>Free public channels</source>
        <translation>Canais públicos gratuitos</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Francês</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Sexta-feira</translation>
    </message>
    <message>
        <source>Friday movie night</source>
        <translation>Sessão de cinema de sexta</translation>
    </message>
    <message>
        <source>From the beginning</source>
        <translation>Do início</translation>
    </message>
    <message>
        <source>From the start</source>
        <translation>Desde o começo</translation>
    </message>
    <message>
        <source>Frosted panels floating over a soft colored backdrop, with a small dock at the bottom.</source>
        <translation>Painéis foscos flutuando sobre um fundo de cores suaves, com uma pequena dock embaixo.</translation>
    </message>
    <message>
        <source>Full details</source>
        <translation>Todos os detalhes</translation>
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
        <translation>Tela cheia</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Gênero</translation>
    </message>
    <message>
        <source>Genres</source>
        <translation>Gêneros</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Alemão</translation>
    </message>
    <message>
        <source>Get a free TMDB key</source>
        <translation>Obtenha uma chave gratuita do TMDB</translation>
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
        <translation>Voltar para {name}</translation>
    </message>
    <message>
        <source>Good afternoon</source>
        <translation>Boa tarde</translation>
    </message>
    <message>
        <source>Good evening</source>
        <translation>Boa noite</translation>
    </message>
    <message>
        <source>Good morning</source>
        <translation>Bom dia</translation>
    </message>
    <message>
        <source>Good night</source>
        <translation>Boa noite</translation>
    </message>
    <message>
        <source>Grown-ups</source>
        <translation>Adultos</translation>
    </message>
    <message>
        <source>Grown-ups only</source>
        <translation>Só para adultos</translation>
    </message>
    <message>
        <source>GUIDE</source>
        <translation>GUIA</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Guia</translation>
    </message>
    <message>
        <source>Guide failed: {error}</source>
        <translation>Falha na guia: {error}</translation>
    </message>
    <message>
        <source>Guide id</source>
        <translation>ID da guia</translation>
    </message>
    <message>
        <source>Handing the update to Android…</source>
        <translation>Entregando a atualização ao Android…</translation>
    </message>
    <message>
        <source>Hardware (recommended)</source>
        <translation>Hardware (recomendado)</translation>
    </message>
    <message>
        <source>Hardware is faster and cooler. Use Software if playback crashes or the picture glitches</source>
        <translation>Hardware é mais rápido e esquenta menos. Use Software se a reprodução travar ou a imagem falhar</translation>
    </message>
    <message>
        <source>Hardware surface is smoothest for movies on Fire TV and Android TV, but cannot draw embedded subtitles or shaders. Compatible goes through the GPU. Automatic uses the surface on TVs</source>
        <translation>A superfície de hardware é a mais fluida para filmes no Fire TV e no Android TV, mas não desenha legendas embutidas nem shaders. Compatible passa pela GPU. Automático usa a superfície nas TVs</translation>
    </message>
    <message>
        <source>Hide adult categories</source>
        <translation>Ocultar categorias adultas</translation>
    </message>
    <message>
        <source>Hide controls after</source>
        <translation>Ocultar controles após</translation>
    </message>
    <message>
        <source>Hide offline channels</source>
        <translation>Ocultar canais offline</translation>
    </message>
    <message>
        <source>Hide player</source>
        <translation>Ocultar player</translation>
    </message>
    <message>
        <source>Hide this channel</source>
        <translation>Ocultar este canal</translation>
    </message>
    <message>
        <source>Hides categories named adult, XXX or 18+ everywhere. A convenience filter, not a parental lock.</source>
        <translation>Oculta em todo lugar as categorias chamadas adult, XXX ou 18+. É um filtro de conveniência, não um controle parental.</translation>
    </message>
    <message>
        <source>Higher means fewer stalls on weak connections but slower channel start</source>
        <translation>Mais alto significa menos travamentos em conexões fracas, mas os canais demoram mais para começar</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Início</translation>
    </message>
    <message>
        <source>Home is a board of flat colored tiles: continue, live now, a guide strip, your list and search.</source>
        <translation>O Início é um painel de blocos coloridos e planos: continuar, ao vivo agora, uma faixa da guia, sua lista e a busca.</translation>
    </message>
    <message>
        <source>Home is one sentence you fill in: &quot;Tonight I feel like a movie that is funny, under 2 hours.&quot; Matching titles appear underneath.</source>
        <translation>O Início é uma frase que você completa: &quot;Hoje à noite estou a fim de um filme engraçado, com menos de 2 horas.&quot; Os títulos que combinam aparecem embaixo.</translation>
    </message>
    <message>
        <source>How long before a programme starts</source>
        <translation>Quanto tempo antes de um programa começar</translation>
    </message>
    <message>
        <source>How much fits on the TV</source>
        <translation>Quanto cabe na TV</translation>
    </message>
    <message>
        <source>How much fits on the TV screen. Smaller sizes show more; use Larger if text is hard to read from the couch. Applies in TV mode</source>
        <translation>Quanto cabe na tela da TV. Tamanhos menores mostram mais; use Maior se o texto for difícil de ler do sofá. Vale no modo TV</translation>
    </message>
    <message>
        <source>How video fills the screen. The player button changes it for the video you are watching.</source>
        <translation>Como o vídeo preenche a tela. O botão do player muda isso para o vídeo que você está assistindo.</translation>
    </message>
    <message>
        <source>Hub</source>
        <translation>Hub</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Matiz</translation>
    </message>
    <message>
        <source>I feel like a</source>
        <translation>Estou a fim de</translation>
    </message>
    <message>
        <source>If one does not arrive, check that notifications are allowed for Velmora in the system settings.</source>
        <translation>Se nenhum chegar, confira se as notificações do Velmora estão permitidas nas configurações do sistema.</translation>
    </message>
    <message>
        <source>In a collection</source>
        <translation>Em uma coleção</translation>
    </message>
    <message>
        <source>In My List</source>
        <translation>Na Minha lista</translation>
    </message>
    <message>
        <source>In My list</source>
        <translation>Na Minha lista</translation>
    </message>
    <message>
        <source>In your library</source>
        <translation>Na sua biblioteca</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Installing. Velmora closes and opens again by itself.</source>
        <translation>Instalando. O Velmora fecha e abre de novo sozinho.</translation>
    </message>
    <message>
        <source>It is bedtime. See you tomorrow!</source>
        <translation>É hora de dormir. Até amanhã!</translation>
    </message>
    <message>
        <source>Its My List, history and resume positions are deleted from this device.</source>
        <translation>A Minha lista, o histórico e os pontos de retomada dele são excluídos deste dispositivo.</translation>
    </message>
    <message>
        <source>Its own layout, text size, languages, subtitles and filters</source>
        <translation>Layout, tamanho de texto, idiomas, legendas e filtros próprios</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Janeiro</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Julho</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Junho</translation>
    </message>
    <message>
        <source>just now</source>
        <translation>agora mesmo</translation>
    </message>
    <message>
        <source>Keep watching</source>
        <translation>Continue assistindo</translation>
    </message>
    <message>
        <source>Keep watching: {name}</source>
        <translation>Continue assistindo: {name}</translation>
    </message>
    <message>
        <source>Keep your devices in step, with your own server</source>
        <translation>Mantenha seus dispositivos em sincronia, com seu próprio servidor</translation>
    </message>
    <message>
        <source>Keep your settings, My List, resume positions, profiles and saved sources the same on all your devices. This needs a Velmora sync server of your own (the server folder of the project has one that runs with Docker). Provider passwords and the playlist links that carry one never leave this device: enter them once on each device.</source>
        <translation>Mantenha iguais em todos os seus dispositivos as configurações, a Minha lista, os pontos de retomada, os perfis e as fontes salvas. Isso exige um servidor de sincronização do Velmora seu (a pasta server do projeto tem um que roda com Docker). As senhas do provedor e os links de playlist que contêm uma nunca saem deste dispositivo: digite-as uma vez em cada dispositivo.</translation>
    </message>
    <message>
        <source>Key saved on this device. Not included in backups.</source>
        <translation>Chave salva neste dispositivo. Não incluída nos backups.</translation>
    </message>
    <message>
        <source>Kids</source>
        <translation>Crianças</translation>
    </message>
    <message>
        <source>Kids profile</source>
        <translation>Perfil infantil</translation>
    </message>
    <message>
        <source>Kids profiles stay, but nothing is locked any more</source>
        <translation>Os perfis infantis continuam, mas nada fica bloqueado</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>LANGUAGE (PICK AS MANY AS YOU LIKE)</source>
        <translation>IDIOMA (ESCOLHA QUANTOS QUISER)</translation>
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
        <translation>Maior</translation>
    </message>
    <message>
        <source>Larger text is easier to read from the couch</source>
        <translation>Texto maior é mais fácil de ler do sofá</translation>
    </message>
    <message>
        <source>Last channel</source>
        <translation>Último canal</translation>
    </message>
    <message>
        <source>Last check</source>
        <translation>Última verificação</translation>
    </message>
    <message>
        <source>Last recorded:</source>
        <translation>Último registro:</translation>
    </message>
    <message>
        <source>Last step: add your provider. Have one of these ready:</source>
        <translation>Último passo: adicione seu provedor. Tenha um destes em mãos:</translation>
    </message>
    <message>
        <source>Last synced {when}</source>
        <translation>Última sincronização: {when}</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Mais tarde</translation>
    </message>
    <message>
        <source>Latest episode aired</source>
        <translation>Último episódio exibido</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Esquema</translation>
    </message>
    <message>
        <source>Layout, text, language, subtitle and filter changes apply to {name} only.</source>
        <translation>As mudanças de layout, texto, idioma, legendas e filtros valem só para {name}.</translation>
    </message>
    <message>
        <source>Layout, TV size, playback, sources and more.</source>
        <translation>Layout, tamanho na TV, reprodução, fontes e mais.</translation>
    </message>
    <message>
        <source>Leave empty for the project&apos;s own. It must start with https://.</source>
        <translation>Deixe vazio para usar o do projeto. Deve começar com https://.</translation>
    </message>
    <message>
        <source>Leaving a Kids profile needs the PIN.</source>
        <translation>Para sair de um perfil infantil é preciso o PIN.</translation>
    </message>
    <message>
        <source>Left / Right arrows and the skip buttons</source>
        <translation>Setas esquerda / direita e botões de pular</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Biblioteca</translation>
    </message>
    <message>
        <source>Library &amp; guide</source>
        <translation>Biblioteca e guia</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>Ouvindo…</translation>
    </message>
    <message>
        <source>Lists you name, like &quot;Friday movie night&quot;. Add to one from a movie or series page.</source>
        <translation>Listas com o nome que você quiser, como &quot;Sessão de cinema de sexta&quot;. Adicione títulos pela página de um filme ou série.</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>AO VIVO</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Ao vivo</translation>
    </message>
    <message>
        <source>Live now</source>
        <translation>Ao vivo agora</translation>
    </message>
    <message>
        <source>Live pictures</source>
        <translation>Imagens ao vivo</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>TV ao vivo</translation>
    </message>
    <message>
        <source>Live TV by country. A dotted world map with a pin on every country that has channels; pick one to see its channels.</source>
        <translation>TV ao vivo por país. Um mapa-múndi pontilhado com um alfinete em cada país que tem canais; escolha um para ver os canais dele.</translation>
    </message>
    <message>
        <source>Loading episodes…</source>
        <translation>Carregando episódios…</translation>
    </message>
    <message>
        <source>Loading guide…</source>
        <translation>Carregando a guia…</translation>
    </message>
    <message>
        <source>Loading the TV guide...</source>
        <translation>Carregando a guia de TV...</translation>
    </message>
    <message>
        <source>Loading your library…</source>
        <translation>Carregando sua biblioteca…</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Carregando…</translation>
    </message>
    <message>
        <source>Looking for devices...</source>
        <translation>Procurando dispositivos...</translation>
    </message>
    <message>
        <source>Looks at less of a live stream before showing it, so channels come up sooner. If a channel ever has no picture or sound, turn this off</source>
        <translation>Analisa um trecho menor da transmissão ao vivo antes de exibi-la, assim os canais aparecem antes. Se algum canal ficar sem imagem ou som, desligue isto</translation>
    </message>
    <message>
        <source>Looks for a newer release on the Velmora website</source>
        <translation>Procura uma versão mais recente no site do Velmora</translation>
    </message>
    <message>
        <source>Looks up a poster for movies and series your provider has none for, and remembers it.</source>
        <translation>Procura um pôster para os filmes e séries que o seu provedor não tem, e o guarda.</translation>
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
        <translation>Link M3U (usando a API Xtream do provedor)</translation>
    </message>
    <message>
        <source>Made for a Kids profile. Big colored tiles, a keep-watching card, a bedtime timer and no menu. Grown-ups asks for the PIN.</source>
        <translation>Feito para um perfil infantil. Grandes blocos coloridos, um cartão para continuar assistindo, um timer da hora de dormir e nenhum menu. Adultos pede o PIN.</translation>
    </message>
    <message>
        <source>Madlib</source>
        <translation>Madlib</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Março</translation>
    </message>
    <message>
        <source>Mark not watched</source>
        <translation>Marcar como não assistido</translation>
    </message>
    <message>
        <source>Mark season not watched</source>
        <translation>Marcar temporada como não assistida</translation>
    </message>
    <message>
        <source>Mark season watched</source>
        <translation>Marcar temporada como assistida</translation>
    </message>
    <message>
        <source>Mark watched</source>
        <translation>Marcar como assistido</translation>
    </message>
    <message>
        <source>Marquee</source>
        <translation>Marquee</translation>
    </message>
    <message>
        <source>MATCH</source>
        <translation>JOGO</translation>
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
        <translation>O Matchday lê a guia de TV e esta fonte não tem. Adicione uma guia nas Configurações para ver os eventos do dia.</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Maio</translation>
    </message>
    <message>
        <source>Merge duplicate channels</source>
        <translation>Juntar canais duplicados</translation>
    </message>
    <message>
        <source>Merges into what you have now</source>
        <translation>Junta com o que você tem agora</translation>
    </message>
    <message>
        <source>Midnight</source>
        <translation>Meia-noite</translation>
    </message>
    <message>
        <source>Mini player</source>
        <translation>Miniplayer</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Seg</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Segunda-feira</translation>
    </message>
    <message>
        <source>Lumbra address</source>
        <translation>Endereço do Lumbra</translation>
    </message>
    <message>
        <source>Lumbra did not load</source>
        <translation>O Lumbra não carregou</translation>
    </message>
    <message>
        <source>Lumbra has no address</source>
        <translation>O Lumbra não tem endereço</translation>
    </message>
    <message>
        <source>Lumbra tab</source>
        <translation>Aba do Lumbra</translation>
    </message>
    <message>
        <source>Lumbra, for finding movies and shows to watch, in the menus. Not shown on a TV.</source>
        <translation>Lumbra, para encontrar filmes e séries para assistir, nos menus. Não aparece em uma TV.</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mais</translation>
    </message>
    <message>
        <source>More like this</source>
        <translation>Títulos semelhantes</translation>
    </message>
    <message>
        <source>More playback options are in Settings &gt; Playback.</source>
        <translation>Mais opções de reprodução ficam em Configurações &gt; Reprodução.</translation>
    </message>
    <message>
        <source>Mosaic</source>
        <translation>Mosaic</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Mover para baixo</translation>
    </message>
    <message>
        <source>Move down among the pinned</source>
        <translation>Mover para baixo entre os fixados</translation>
    </message>
    <message>
        <source>Move earlier</source>
        <translation>Mover para antes</translation>
    </message>
    <message>
        <source>Move later</source>
        <translation>Mover para depois</translation>
    </message>
    <message>
        <source>Move over the grid to see what is on.</source>
        <translation>Percorra a grade para ver o que está passando.</translation>
    </message>
    <message>
        <source>Move to the top</source>
        <translation>Mover para o topo</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Mover para cima</translation>
    </message>
    <message>
        <source>Move up among the pinned</source>
        <translation>Mover para cima entre os fixados</translation>
    </message>
    <message>
        <source>Movie</source>
        <translation>Filme</translation>
    </message>
    <message>
        <source>Movie &amp; series details</source>
        <translation>Detalhes de filmes e séries</translation>
    </message>
    <message>
        <source>MOVIES</source>
        <translation>FILMES</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Filmes</translation>
    </message>
    <message>
        <source>movies</source>
        <translation>filmes</translation>
    </message>
    <message>
        <source>Movies and episodes play in a page with the details and what to watch next beside the video. Off: straight to the full-screen player. Not used on a TV.</source>
        <translation>Filmes e episódios tocam em uma página com os detalhes e o que assistir em seguida ao lado do vídeo. Desligado: direto para o player em tela cheia. Não é usado em uma TV.</translation>
    </message>
    <message>
        <source>Movies and episodes will start from the beginning.</source>
        <translation>Filmes e episódios vão começar do início.</translation>
    </message>
    <message>
        <source>Movies and series from your library show up here, picked from what you watch and save.</source>
        <translation>Filmes e séries da sua biblioteca aparecem aqui, escolhidos a partir do que você assiste e salva.</translation>
    </message>
    <message>
        <source>Movies and shows</source>
        <translation>Filmes e séries</translation>
    </message>
    <message>
        <source>mpv GLSL hook source</source>
        <translation>Código do hook GLSL do mpv</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>MY LIST</source>
        <translation>MINHA LISTA</translation>
    </message>
    <message>
        <source>My list</source>
        <translation>Minha lista</translation>
    </message>
    <message>
        <source>My lists</source>
        <translation>Minhas listas</translation>
    </message>
    <message>
        <source>My Provider</source>
        <translation>Meu provedor</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Needs PIN to open</source>
        <translation>Pede o PIN para abrir</translation>
    </message>
    <message>
        <source>Needs the app. A browser cannot test other sites&apos; streams.</source>
        <translation>Precisa do app. Um navegador não consegue testar transmissões de outros sites.</translation>
    </message>
    <message>
        <source>Needs the TMDB key above. Looks up a poster for movies and series your provider has none for.</source>
        <translation>Precisa da chave do TMDB acima. Procura um pôster para os filmes e séries que o seu provedor não tem.</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Rede</translation>
    </message>
    <message>
        <source>Network &amp; metadata</source>
        <translation>Rede e metadados</translation>
    </message>
    <message>
        <source>Network buffer</source>
        <translation>Buffer de rede</translation>
    </message>
    <message>
        <source>NEW</source>
        <translation>NOVO</translation>
    </message>
    <message>
        <source>New collection</source>
        <translation>Nova coleção</translation>
    </message>
    <message>
        <source>New deck</source>
        <translation>Novo baralho</translation>
    </message>
    <message>
        <source>New list</source>
        <translation>Nova lista</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Nova senha</translation>
    </message>
    <message>
        <source>New profile</source>
        <translation>Novo perfil</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>A SEGUIR</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Próximo</translation>
    </message>
    <message>
        <source>Next channel</source>
        <translation>Próximo canal</translation>
    </message>
    <message>
        <source>Next episode</source>
        <translation>Próximo episódio</translation>
    </message>
    <message>
        <source>Next episode at the credits</source>
        <translation>Próximo episódio nos créditos</translation>
    </message>
    <message>
        <source>Next episode in {n}</source>
        <translation>Próximo episódio em {n}</translation>
    </message>
    <message>
        <source>Next {time}  {title}</source>
        <translation>A seguir {time}  {title}</translation>
    </message>
    <message>
        <source>   Next {time} {title}</source>
        <translation>   A seguir {time} {title}</translation>
    </message>
    <message>
        <source>No anime found</source>
        <translation>Nenhum anime encontrado</translation>
    </message>
    <message>
        <source>No anime matches the filters.</source>
        <translation>Nenhum anime corresponde aos filtros.</translation>
    </message>
    <message>
        <source>No cast listed. Add a TMDB key in Settings for photos and roles.</source>
        <translation>Nenhum elenco listado. Adicione uma chave do TMDB nas Configurações para ver fotos e papéis.</translation>
    </message>
    <message>
        <source>No channel</source>
        <translation>Nenhum canal</translation>
    </message>
    <message>
        <source>No channel has been changed. Press and hold a channel to rename it, hide it or pin it to the top.</source>
        <translation>Nenhum canal foi alterado. Mantenha um canal pressionado para renomeá-lo, ocultá-lo ou fixá-lo no topo.</translation>
    </message>
    <message>
        <source>No channels match the filter.</source>
        <translation>Nenhum canal corresponde ao filtro.</translation>
    </message>
    <message>
        <source>No channels match the filters.</source>
        <translation>Nenhum canal corresponde aos filtros.</translation>
    </message>
    <message>
        <source>No children&apos;s categories were found in this source. A grown-up can pick another source or layout in Settings.</source>
        <translation>Nenhuma categoria infantil foi encontrada nesta fonte. Um adulto pode escolher outra fonte ou outro layout nas Configurações.</translation>
    </message>
    <message>
        <source>No content is included. Use services you are licensed to watch.</source>
        <translation>Nenhum conteúdo está incluído. Use serviços que você tem licença para assistir.</translation>
    </message>
    <message>
        <source>No description from your provider yet.</source>
        <translation>Seu provedor ainda não enviou uma descrição.</translation>
    </message>
    <message>
        <source>No description from your provider.</source>
        <translation>Seu provedor não enviou uma descrição.</translation>
    </message>
    <message>
        <source>No devices found</source>
        <translation>Nenhum dispositivo encontrado</translation>
    </message>
    <message>
        <source>No episodes listed by your provider.</source>
        <translation>Seu provedor não lista nenhum episódio.</translation>
    </message>
    <message>
        <source>No guide data</source>
        <translation>Sem dados da guia</translation>
    </message>
    <message>
        <source>No guide data for this channel</source>
        <translation>Sem dados da guia para este canal</translation>
    </message>
    <message>
        <source>No guide data for this channel.</source>
        <translation>Sem dados da guia para este canal.</translation>
    </message>
    <message>
        <source>No guide for this channel.</source>
        <translation>Não há guia para este canal.</translation>
    </message>
    <message>
        <source>No guide for this channel. Load a TV guide in Settings &gt; Source &amp; library.</source>
        <translation>Não há guia para este canal. Carregue uma guia de TV em Configurações &gt; Fonte e biblioteca.</translation>
    </message>
    <message>
        <source>No guide yet</source>
        <translation>Ainda não há guia</translation>
    </message>
    <message>
        <source>No live channels</source>
        <translation>Nenhum canal ao vivo</translation>
    </message>
    <message>
        <source>No live channels in this source.</source>
        <translation>Esta fonte não tem canais ao vivo.</translation>
    </message>
    <message>
        <source>No live channels.</source>
        <translation>Nenhum canal ao vivo.</translation>
    </message>
    <message>
        <source>No other channels in this category.</source>
        <translation>Não há outros canais nesta categoria.</translation>
    </message>
    <message>
        <source>No other copies of this channel in your library.</source>
        <translation>Não há outras cópias deste canal na sua biblioteca.</translation>
    </message>
    <message>
        <source>No past programmes in the guide yet</source>
        <translation>Ainda não há programas anteriores na guia</translation>
    </message>
    <message>
        <source>No previous channel yet</source>
        <translation>Ainda não há canal anterior</translation>
    </message>
    <message>
        <source>No provider yet?</source>
        <translation>Ainda não tem um provedor?</translation>
    </message>
    <message>
        <source>No reminders yet</source>
        <translation>Ainda não há lembretes</translation>
    </message>
    <message>
        <source>No saved sources</source>
        <translation>Nenhuma fonte salva</translation>
    </message>
    <message>
        <source>No sport found in today&apos;s guide.</source>
        <translation>Nenhum esporte encontrado na guia de hoje.</translation>
    </message>
    <message>
        <source>No such channel</source>
        <translation>Esse canal não existe</translation>
    </message>
    <message>
        <source>No titles match the filters.</source>
        <translation>Nenhum título corresponde aos filtros.</translation>
    </message>
    <message>
        <source>No typing on a TV</source>
        <translation>Sem digitar na TV</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Not available in the browser.</source>
        <translation>Não disponível no navegador.</translation>
    </message>
    <message>
        <source>Not available on web</source>
        <translation>Não disponível na web</translation>
    </message>
    <message>
        <source>Not for you? Go back to {name}</source>
        <translation>Não é para você? Volte para {name}</translation>
    </message>
    <message>
        <source>Not in your library</source>
        <translation>Não está na sua biblioteca</translation>
    </message>
    <message>
        <source>Not kept by the provider</source>
        <translation>O provedor não guarda</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Agora não</translation>
    </message>
    <message>
        <source>Not synced yet</source>
        <translation>Ainda não sincronizado</translation>
    </message>
    <message>
        <source>Not tonight</source>
        <translation>Hoje não</translation>
    </message>
    <message>
        <source>Not watched yet</source>
        <translation>Ainda não assistido</translation>
    </message>
    <message>
        <source>Nothing earlier is saved for this channel</source>
        <translation>Nada anterior está guardado para este canal</translation>
    </message>
    <message>
        <source>Nothing else in this category.</source>
        <translation>Nada mais nesta categoria.</translation>
    </message>
    <message>
        <source>Nothing has been played yet.</source>
        <translation>Nada foi reproduzido ainda.</translation>
    </message>
    <message>
        <source>Nothing here yet.</source>
        <translation>Nada aqui ainda.</translation>
    </message>
    <message>
        <source>Nothing here yet. Open a movie or series and choose Add to collection.</source>
        <translation>Nada aqui ainda. Abra um filme ou série e escolha Adicionar a uma coleção.</translation>
    </message>
    <message>
        <source>Nothing here yet. Press and hold a title, or choose My list on its page, to save it here.</source>
        <translation>Nada aqui ainda. Mantenha um título pressionado, ou escolha Minha lista na página dele, para salvá-lo aqui.</translation>
    </message>
    <message>
        <source>Nothing matches. Loosen a word.</source>
        <translation>Nada encontrado. Tente menos palavras.</translation>
    </message>
    <message>
        <source>Nothing more is known about this one.</source>
        <translation>Não há mais informações sobre este título.</translation>
    </message>
    <message>
        <source>Nothing saved yet</source>
        <translation>Nada salvo ainda</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Nada selecionado</translation>
    </message>
    <message>
        <source>Nothing started yet. Titles you watch show up here.</source>
        <translation>Nada começado ainda. Os títulos que você assiste aparecem aqui.</translation>
    </message>
    <message>
        <source>Nothing to cast yet</source>
        <translation>Nada para transmitir ainda</translation>
    </message>
    <message>
        <source>Nothing to continue yet.</source>
        <translation>Nada para continuar ainda.</translation>
    </message>
    <message>
        <source>Nothing to pick from yet.</source>
        <translation>Nada para escolher ainda.</translation>
    </message>
    <message>
        <source>Notifications are on: a reminder arrives even when Velmora is closed.</source>
        <translation>As notificações estão ligadas: o lembrete chega mesmo com o Velmora fechado.</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Novembro</translation>
    </message>
    <message>
        <source>NOW</source>
        <translation>AGORA</translation>
    </message>
    <message>
        <source>Now and next</source>
        <translation>Agora e a seguir</translation>
    </message>
    <message>
        <source>Now: {now}</source>
        <translation>Agora: {now}</translation>
    </message>
    <message>
        <source>Now: {now}   ·   Next: {next}</source>
        <translation>Agora: {now}   ·   A seguir: {next}</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Outubro</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desligado</translation>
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
        <translation>Offline na última verificação</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>OK to go now</source>
        <translation>OK para ir agora</translation>
    </message>
    <message>
        <source>On now</source>
        <translation>Passando agora</translation>
    </message>
    <message>
        <source>On now, open the guide</source>
        <translation>Passando agora, abrir a guia</translation>
    </message>
    <message>
        <source>On this device a reminder shows as a banner while Velmora is open.</source>
        <translation>Neste dispositivo o lembrete aparece como um banner enquanto o Velmora está aberto.</translation>
    </message>
    <message>
        <source>On your own sync server; the first account is the owner</source>
        <translation>No seu próprio servidor de sincronização; a primeira conta é a proprietária</translation>
    </message>
    <message>
        <source>On your phone (same Wi-Fi) scan the code or open
</source>
        <translation>No celular (mesma rede Wi-Fi) leia o código ou abra
</translation>
    </message>
    <message>
        <source>One big poster wall you move across. The focused poster grows and shows its details; hold OK to zoom out.</source>
        <translation>Um grande mural de pôsteres para percorrer. O pôster em foco cresce e mostra os detalhes; segure OK para afastar a visão.</translation>
    </message>
    <message>
        <source>One more step</source>
        <translation>Só mais um passo</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>Only child-friendly categories</source>
        <translation>Só categorias infantis</translation>
    </message>
    <message>
        <source>Only what I have</source>
        <translation>Só o que eu tenho</translation>
    </message>
    <message>
        <source>Open a programme in the guide, or on a channel&apos;s page, and choose Remind me.</source>
        <translation>Abra um programa na guia, ou na página de um canal, e escolha Lembrar-me.</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>Abrir no navegador</translation>
    </message>
    <message>
        <source>Open Lumbra</source>
        <translation>Abrir o Lumbra</translation>
    </message>
    <message>
        <source>Open on</source>
        <translation>Abrir em</translation>
    </message>
    <message>
        <source>Open settings</source>
        <translation>Abrir configurações</translation>
    </message>
    <message>
        <source>Open when the device starts</source>
        <translation>Abrir quando o dispositivo ligar</translation>
    </message>
    <message>
        <source>Open-source licenses</source>
        <translation>Licenças de código aberto</translation>
    </message>
    <message>
        <source>Opens on a channel with a banner like a cable box. Up and Down change channel, OK plays.</source>
        <translation>Abre em um canal com um banner como o de uma TV a cabo. Cima e Baixo mudam de canal, OK reproduz.</translation>
    </message>
    <message>
        <source>Opens Velmora when the Fire TV or Android TV is switched on or restarted. With Open on set to Where I left off it goes straight back to the channel you were watching.</source>
        <translation>Abre o Velmora quando a Fire TV ou a Android TV é ligada ou reiniciada. Com Abrir em definido como Where I left off, volta direto ao canal que você estava assistindo.</translation>
    </message>
    <message>
        <source>Opens the connect screen; your saved sources stay</source>
        <translation>Abre a tela de conexão; suas fontes salvas continuam</translation>
    </message>
    <message>
        <source>Opens the Velmora website. Tip: copy diagnostics first and paste them in.</source>
        <translation>Abre o site do Velmora. Dica: copie o diagnóstico antes e cole lá.</translation>
    </message>
    <message>
        <source>Opens your last channel</source>
        <translation>Abre seu último canal</translation>
    </message>
    <message>
        <source>OpenSubtitles</source>
        <translation>OpenSubtitles</translation>
    </message>
    <message>
        <source>Optional. Adds posters, cast and trailers when your provider has none. Not included in backups.</source>
        <translation>Opcional. Adiciona pôsteres, elenco e trailers quando seu provedor não tem. Não incluído nos backups.</translation>
    </message>
    <message>
        <source>Optional. Lets you search for subtitles from the player. Needs your own free API key; downloading also needs your account. Not included in backups.</source>
        <translation>Opcional. Permite buscar legendas pelo player. Precisa da sua própria chave de API gratuita; para baixar também é preciso sua conta. Não incluído nos backups.</translation>
    </message>
    <message>
        <source>or enter it here</source>
        <translation>ou digite aqui</translation>
    </message>
    <message>
        <source>ORDER</source>
        <translation>ORDEM</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Ordem:</translation>
    </message>
    <message>
        <source>Other copies</source>
        <translation>Outras cópias</translation>
    </message>
    <message>
        <source>Other copies in your library</source>
        <translation>Outras cópias na sua biblioteca</translation>
    </message>
    <message>
        <source>Other copy</source>
        <translation>Outra cópia</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Sinopse</translation>
    </message>
    <message>
        <source>Own settings</source>
        <translation>Configurações próprias</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papel</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>Password changed</source>
        <translation>Senha alterada</translation>
    </message>
    <message>
        <source>Password for &quot;{name}&quot;</source>
        <translation>Senha de &quot;{name}&quot;</translation>
    </message>
    <message>
        <source>password needed on this device, tap to enter it</source>
        <translation>é preciso a senha neste dispositivo, toque para digitá-la</translation>
    </message>
    <message>
        <source>Passwords are not synced. Enter this source&apos;s password to use it on this device.</source>
        <translation>As senhas não são sincronizadas. Digite a senha desta fonte para usá-la neste dispositivo.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Pause when you leave</source>
        <translation>Pausar ao sair</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Desempenho</translation>
    </message>
    <message>
        <source>Phone or computer</source>
        <translation>Celular ou computador</translation>
    </message>
    <message>
        <source>Phones, iPads and Macs can also send a notification when it is closed.</source>
        <translation>Celulares, iPads e Macs também podem enviar uma notificação quando ele está fechado.</translation>
    </message>
    <message>
        <source>Pick a line to see what it is.</source>
        <translation>Escolha uma linha para ver o que é.</translation>
    </message>
    <message>
        <source>Pick a look</source>
        <translation>Escolha um visual</translation>
    </message>
    <message>
        <source>Pick a place, or pick up where you left off.</source>
        <translation>Escolha um lugar ou continue de onde parou.</translation>
    </message>
    <message>
        <source>Pick Channels, Movies or Series to narrow by category.</source>
        <translation>Escolha Canais, Filmes ou Séries para filtrar por categoria.</translation>
    </message>
    <message>
        <source>Pick one. Press OK.</source>
        <translation>Escolha um. Pressione OK.</translation>
    </message>
    <message>
        <source>Pick something to watch</source>
        <translation>Escolha algo para assistir</translation>
    </message>
    <message>
        <source>Pick the size where everything is easy to read from your seat.</source>
        <translation>Escolha o tamanho em que tudo fica fácil de ler de onde você senta.</translation>
    </message>
    <message>
        <source>Pick up where you left off</source>
        <translation>Continue de onde parou</translation>
    </message>
    <message>
        <source>PICKED FOR YOU</source>
        <translation>ESCOLHIDOS PARA VOCÊ</translation>
    </message>
    <message>
        <source>Picks</source>
        <translation>Sugestões</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <source>Picture shape</source>
        <translation>Formato da imagem</translation>
    </message>
    <message>
        <source>PIN lock</source>
        <translation>Bloqueio por PIN</translation>
    </message>
    <message>
        <source>Pin to the top</source>
        <translation>Fixar no topo</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>Fixados</translation>
    </message>
    <message>
        <source>Pinned channels come first in every channel list</source>
        <translation>Os canais fixados vêm primeiro em todas as listas de canais</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>Play / pause</source>
        <translation>Reproduzir / pausar</translation>
    </message>
    <message>
        <source>Play continues where you stopped. When off, you choose between starting over and resuming.</source>
        <translation>A reprodução continua de onde você parou. Quando desligado, você escolhe entre recomeçar e retomar.</translation>
    </message>
    <message>
        <source>Play from start</source>
        <translation>Reproduzir do início</translation>
    </message>
    <message>
        <source>Play now</source>
        <translation>Reproduzir agora</translation>
    </message>
    <message>
        <source>Play options</source>
        <translation>Opções de reprodução</translation>
    </message>
    <message>
        <source>Play the next episode</source>
        <translation>Reproduzir o próximo episódio</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Reprodução</translation>
    </message>
    <message>
        <source>Playback closed unexpectedly</source>
        <translation>A reprodução foi fechada inesperadamente</translation>
    </message>
    <message>
        <source>Playback log</source>
        <translation>Log de reprodução</translation>
    </message>
    <message>
        <source>Player hidden</source>
        <translation>Player oculto</translation>
    </message>
    <message>
        <source>Playground</source>
        <translation>Playground</translation>
    </message>
    <message>
        <source>Playground bedtime</source>
        <translation>Hora de dormir no Playground</translation>
    </message>
    <message>
        <source>Plum</source>
        <translation>Ameixa</translation>
    </message>
    <message>
        <source>Popular movies</source>
        <translation>Filmes populares</translation>
    </message>
    <message>
        <source>Popular series</source>
        <translation>Séries populares</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Português</translation>
    </message>
    <message>
        <source>Poster size</source>
        <translation>Tamanho dos pôsteres</translation>
    </message>
    <message>
        <source>Posters and logos are downloaded again when needed</source>
        <translation>Pôsteres e logos são baixados de novo quando necessário</translation>
    </message>
    <message>
        <source>Preferred audio language</source>
        <translation>Idioma de áudio preferido</translation>
    </message>
    <message>
        <source>Preferred subtitle language</source>
        <translation>Idioma de legendas preferido</translation>
    </message>
    <message>
        <source>Press and hold a title to move it</source>
        <translation>Mantenha um título pressionado para movê-lo</translation>
    </message>
    <message>
        <source>Press any key or touch the screen to come back</source>
        <translation>Pressione qualquer tecla ou toque na tela para voltar</translation>
    </message>
    <message>
        <source>Press Back to leave.</source>
        <translation>Pressione Voltar para sair.</translation>
    </message>
    <message>
        <source>Press Back to leave. If this keeps happening, try Settings &gt; Playback &gt; Decoder &gt; Software.</source>
        <translation>Pressione Voltar para sair. Se isso continuar acontecendo, tente Configurações &gt; Reprodução &gt; Decodificador &gt; Software.</translation>
    </message>
    <message>
        <source>Press OK to open details.</source>
        <translation>Pressione OK para abrir os detalhes.</translation>
    </message>
    <message>
        <source>Press OK to watch</source>
        <translation>Pressione OK para assistir</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Prévia</translation>
    </message>
    <message>
        <source>Preview the screensaver</source>
        <translation>Visualizar o protetor de tela</translation>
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
        <translation>Perfis</translation>
    </message>
    <message>
        <source>Profiles &amp; PIN</source>
        <translation>Perfis e PIN</translation>
    </message>
    <message>
        <source>Programmes you asked to be told about</source>
        <translation>Programas sobre os quais você pediu aviso</translation>
    </message>
    <message>
        <source>Provider name</source>
        <translation>Nome do provedor</translation>
    </message>
    <message>
        <source>Provider name: {name}</source>
        <translation>Nome do provedor: {name}</translation>
    </message>
    <message>
        <source>Provider, reload, saved sources</source>
        <translation>Provedor, recarregar, fontes salvas</translation>
    </message>
    <message>
        <source>Put this device and the TV on the same Wi-Fi, then search again.</source>
        <translation>Coloque este dispositivo e a TV na mesma rede Wi-Fi e busque novamente.</translation>
    </message>
    <message>
        <source>QUALITY</source>
        <translation>QUALIDADE</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualidade</translation>
    </message>
    <message>
        <source>RATING</source>
        <translation>NOTA</translation>
    </message>
    <message>
        <source>Recent searches</source>
        <translation>Buscas recentes</translation>
    </message>
    <message>
        <source>Release notes &amp; downloads</source>
        <translation>Notas da versão e downloads</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recarregar</translation>
    </message>
    <message>
        <source>Reload library</source>
        <translation>Recarregar a biblioteca</translation>
    </message>
    <message>
        <source>Reload TV guide</source>
        <translation>Recarregar a guia de TV</translation>
    </message>
    <message>
        <source>Remind me</source>
        <translation>Lembrar-me</translation>
    </message>
    <message>
        <source>Reminder removed</source>
        <translation>Lembrete removido</translation>
    </message>
    <message>
        <source>Reminder set. It shows in the app while it is open (allow notifications to get it when it is closed)</source>
        <translation>Lembrete criado. Ele aparece no app enquanto estiver aberto (permita as notificações para recebê-lo com o app fechado)</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Lembretes</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Remove &quot;{name}&quot;?</source>
        <translation>Remover &quot;{name}&quot;?</translation>
    </message>
    <message>
        <source>Remove from My List</source>
        <translation>Remover da Minha lista</translation>
    </message>
    <message>
        <source>Remove from My list</source>
        <translation>Remover da Minha lista</translation>
    </message>
    <message>
        <source>Remove key</source>
        <translation>Remover chave</translation>
    </message>
    <message>
        <source>Remove PIN</source>
        <translation>Remover PIN</translation>
    </message>
    <message>
        <source>Remove the reminder</source>
        <translation>Remover o lembrete</translation>
    </message>
    <message>
        <source>Removed &quot;{item}&quot; from {list}</source>
        <translation>&quot;{item}&quot; removido de {list}</translation>
    </message>
    <message>
        <source>Removed from My list</source>
        <translation>Removido da Minha lista</translation>
    </message>
    <message>
        <source>Removes your account and what the server holds. Your devices keep their data</source>
        <translation>Exclui sua conta e o que o servidor guarda. Seus dispositivos mantêm os próprios dados</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renomear</translation>
    </message>
    <message>
        <source>Rename channel</source>
        <translation>Renomear canal</translation>
    </message>
    <message>
        <source>Rename collection</source>
        <translation>Renomear coleção</translation>
    </message>
    <message>
        <source>Rename list</source>
        <translation>Renomear lista</translation>
    </message>
    <message>
        <source>Renamed, hidden and pinned channels go back to how the provider lists them.</source>
        <translation>Os canais renomeados, ocultos e fixados voltam a ser como o provedor os lista.</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Relatar um problema</translation>
    </message>
    <message>
        <source>Requests</source>
        <translation>Requisições</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Redefinir</translation>
    </message>
    <message>
        <source>Reset all settings</source>
        <translation>Redefinir todas as configurações</translation>
    </message>
    <message>
        <source>Reset all settings?</source>
        <translation>Redefinir todas as configurações?</translation>
    </message>
    <message>
        <source>Restore backup from clipboard</source>
        <translation>Restaurar backup da área de transferência</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Retomar</translation>
    </message>
    <message>
        <source>Resume automatically</source>
        <translation>Retomar automaticamente</translation>
    </message>
    <message>
        <source>Resume, seeking, languages, decoder</source>
        <translation>Retomada, avanço, idiomas, decodificador</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Tentar de novo</translation>
    </message>
    <message>
        <source>Rows of posters and a menu. The safe choices.</source>
        <translation>Fileiras de pôsteres e um menu. As escolhas seguras.</translation>
    </message>
    <message>
        <source>Run setup again</source>
        <translation>Refazer a configuração</translation>
    </message>
    <message>
        <source>Runtime</source>
        <translation>Duração</translation>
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
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Saved on this device. Not included in backups.</source>
        <translation>Salvo neste dispositivo. Não incluído nos backups.</translation>
    </message>
    <message>
        <source>Saved sources</source>
        <translation>Fontes salvas</translation>
    </message>
    <message>
        <source>Say a title or a channel name.</source>
        <translation>Diga um título ou o nome de um canal.</translation>
    </message>
    <message>
        <source>Screen type</source>
        <translation>Tipo de tela</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Protetor de tela</translation>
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
        <translation>Buscar novamente</translation>
    </message>
    <message>
        <source>Search by voice</source>
        <translation>Buscar por voz</translation>
    </message>
    <message>
        <source>Search channels, movies, series</source>
        <translation>Buscar canais, filmes, séries</translation>
    </message>
    <message>
        <source>Search countries</source>
        <translation>Buscar países</translation>
    </message>
    <message>
        <source>Search movies, series, channels</source>
        <translation>Buscar filmes, séries, canais</translation>
    </message>
    <message>
        <source>Search online</source>
        <translation>Buscar na internet</translation>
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
        <translation>Intervalo de avanço</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Setembro</translation>
    </message>
    <message>
        <source>SERIES</source>
        <translation>SÉRIES</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Séries</translation>
    </message>
    <message>
        <source>series</source>
        <translation>séries</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Server address, username and password, as your provider gave them.</source>
        <translation>Endereço do servidor, usuário e senha, como o seu provedor informou.</translation>
    </message>
    <message>
        <source>Set a PIN</source>
        <translation>Definir um PIN</translation>
    </message>
    <message>
        <source>Set a PIN below so children cannot leave this profile</source>
        <translation>Defina um PIN abaixo para que as crianças não possam sair deste perfil</translation>
    </message>
    <message>
        <source>Set it up your way</source>
        <translation>Configure do seu jeito</translation>
    </message>
    <message>
        <source>Set up from your phone</source>
        <translation>Configurar pelo celular</translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation>CONFIGURAÇÕES</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Settings &gt; Library &amp; guide &gt; Edited channels brings it back</source>
        <translation>Você pode trazê-lo de volta em Configurações &gt; Biblioteca e guia &gt; Canais editados</translation>
    </message>
    <message>
        <source>Settings are locked</source>
        <translation>As configurações estão bloqueadas</translation>
    </message>
    <message>
        <source>Shaders</source>
        <translation>Sombreadores</translation>
    </message>
    <message>
        <source>Shaders need the native player (desktop, Android, iOS). They are not available on web.</source>
        <translation>Os shaders precisam do player nativo (desktop, Android, iOS). Não estão disponíveis na web.</translation>
    </message>
    <message>
        <source>Show less</source>
        <translation>Mostrar menos</translation>
    </message>
    <message>
        <source>Show more</source>
        <translation>Mostrar mais</translation>
    </message>
    <message>
        <source>SHOW ONLY</source>
        <translation>MOSTRAR SÓ</translation>
    </message>
    <message>
        <source>Show player</source>
        <translation>Mostrar player</translation>
    </message>
    <message>
        <source>Show subtitles automatically</source>
        <translation>Mostrar legendas automaticamente</translation>
    </message>
    <message>
        <source>Show the password</source>
        <translation>Mostrar a senha</translation>
    </message>
    <message>
        <source>Shows every channel again</source>
        <translation>Mostra todos os canais de novo</translation>
    </message>
    <message>
        <source>Shows one entry when a channel is listed several times (HD, SD, a backup). The best copy plays, and the others take over if it fails.</source>
        <translation>Mostra uma só entrada quando um canal aparece várias vezes (HD, SD, um reserva). A melhor cópia toca, e as outras assumem se ela falhar.</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Sign out?</source>
        <translation>Sair?</translation>
    </message>
    <message>
        <source>Similar channels</source>
        <translation>Canais semelhantes</translation>
    </message>
    <message>
        <source>Simple and family</source>
        <translation>Simples e para a família</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Size, color, position</source>
        <translation>Tamanho, cor, posição</translation>
    </message>
    <message>
        <source>Skip remembered for the next episodes</source>
        <translation>Pulo lembrado para os próximos episódios</translation>
    </message>
    <message>
        <source>Skip setup</source>
        <translation>Pular a configuração</translation>
    </message>
    <message>
        <source>Skip-ahead length</source>
        <translation>Duração do avanço</translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation>Timer para desligar</translation>
    </message>
    <message>
        <source>Sleep {t}</source>
        <translation>Desliga em {t}</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Pequeno</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Menor</translation>
    </message>
    <message>
        <source>Smallest</source>
        <translation>O menor</translation>
    </message>
    <message>
        <source>Some providers only answer familiar players. Try VLC if a source refuses to connect.</source>
        <translation>Alguns provedores só respondem a players conhecidos. Tente VLC se uma fonte recusar a conexão.</translation>
    </message>
    <message>
        <source>Sort A–Z</source>
        <translation>Ordenar A–Z</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Fonte</translation>
    </message>
    <message>
        <source>Source &amp; library</source>
        <translation>Fonte e biblioteca</translation>
    </message>
    <message>
        <source>Sources (without passwords), settings, My List and resume positions. API keys are never included.</source>
        <translation>Fontes (sem senhas), configurações, Minha lista e pontos de retomada. As chaves de API nunca são incluídas.</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Espanhol</translation>
    </message>
    <message>
        <source>Specials</source>
        <translation>Especiais</translation>
    </message>
    <message>
        <source>SPEED</source>
        <translation>VELOCIDADE</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidade</translation>
    </message>
    <message>
        <source>Sport by kick-off. Today&apos;s events from the guide in time order, each with the channels that carry it.</source>
        <translation>Esporte por horário de início. Os eventos de hoje da guia em ordem de horário, cada um com os canais que o transmitem.</translation>
    </message>
    <message>
        <source>Sports channels</source>
        <translation>Canais de esporte</translation>
    </message>
    <message>
        <source>Spotlight</source>
        <translation>Spotlight</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>START</source>
        <translation>INÍCIO</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Começar de novo</translation>
    </message>
    <message>
        <source>Start from a suggestion or a question instead of a menu.</source>
        <translation>Comece por uma sugestão ou uma pergunta em vez de um menu.</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Recomeçar</translation>
    </message>
    <message>
        <source>Start with</source>
        <translation>Comece com</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Inicialização</translation>
    </message>
    <message>
        <source>Stats</source>
        <translation>Estatísticas</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Step {n} of {total}</source>
        <translation>Passo {n} de {total}</translation>
    </message>
    <message>
        <source>Still up?</source>
        <translation>Ainda acordado?</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Stop casting</source>
        <translation>Parar de transmitir</translation>
    </message>
    <message>
        <source>This pairing has expired. Start again for a new code.</source>
        <translation>Este pareamento expirou. Comece de novo para receber um novo código.</translation>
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
        <translation>O Velmora fechou ao iniciar a reprodução, mesmo com a decodificação por software.</translation>
    </message>
    <message>
        <source>Velmora closed while starting playback, so Safe playback is now on: software decoding, which is slower but works on more devices. You can change it in Settings &gt; Playback &gt; Decoder.</source>
        <translation>O Velmora fechou ao iniciar a reprodução, então a reprodução segura está ligada agora: decodificação por software, mais lenta, mas que funciona em mais dispositivos. Você pode mudar isso em Configurações &gt; Reprodução &gt; Decodificador.</translation>
    </message>
    <message>
        <source>Velmora closed while starting playback, so the video output is now Compatible (it was the TV hardware surface). Try again; you can change it in Settings &gt; Playback &gt; Video output.</source>
        <translation>O Velmora fechou ao iniciar a reprodução, então a saída de vídeo agora é Compatible (antes era a superfície de hardware da TV). Tente de novo; você pode mudar isso em Configurações &gt; Reprodução &gt; Saída de vídeo.</translation>
    </message>
    <message>
        <source>Velmora closed while starting playback.</source>
        <translation>O Velmora fechou ao iniciar a reprodução.</translation>
    </message>
    <message>
        <source>Velmora is a player only</source>
        <translation>O Velmora é só um player</translation>
    </message>
    <message>
        <source>Velmora plays video from a provider you already have. It does not supply any channels, movies or subscriptions itself.</source>
        <translation>O Velmora reproduz vídeo de um provedor que você já tem. Ele mesmo não oferece canais, filmes nem assinaturas.</translation>
    </message>
    <message>
        <source>Stretch</source>
        <translation>Esticar</translation>
    </message>
    <message>
        <source>SUBTITLES</source>
        <translation>LEGENDAS</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Legendas</translation>
    </message>
    <message>
        <source>Subtitles loaded.</source>
        <translation>Legendas carregadas.</translation>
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
        <translation>Suporte</translation>
    </message>
    <message>
        <source>Switch to another profile</source>
        <translation>Trocar para outro perfil</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronização</translation>
    </message>
    <message>
        <source>Sync by itself</source>
        <translation>Sincronizar sozinho</translation>
    </message>
    <message>
        <source>Sync now</source>
        <translation>Sincronizar agora</translation>
    </message>
    <message>
        <source>Synced: settings (not the ones that depend on the device, such as the screen size, the decoder and the layout), saved sources without their passwords, profiles and their PIN, My List, collections, watched marks, resume positions, edited channels and reminders. Not synced: passwords, the recently watched list, downloaded libraries and pictures.</source>
        <translation>Sincronizado: configurações (exceto as que dependem do dispositivo, como o tamanho da tela, o decodificador e o layout), fontes salvas sem as senhas, perfis e o PIN, Minha lista, coleções, marcas de assistido, pontos de retomada, canais editados e lembretes. Não sincronizado: senhas, a lista de assistidos recentemente, bibliotecas baixadas e imagens.</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Sincronizando…</translation>
    </message>
    <message>
        <source>Tap a source to make it the main one. The switch on the others adds them to the same library, so channels, movies and guides from all of them are listed together. My List and history stay with the main source.</source>
        <translation>Toque em uma fonte para torná-la a principal. A chave das outras as adiciona à mesma biblioteca, assim canais, filmes e guias de todas aparecem juntos. A Minha lista e o histórico ficam com a fonte principal.</translation>
    </message>
    <message>
        <source>Tap to resume</source>
        <translation>Toque para retomar</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Testar conexão</translation>
    </message>
    <message>
        <source>Testing…</source>
        <translation>Testando…</translation>
    </message>
    <message>
        <source>Text size</source>
        <translation>Tamanho do texto</translation>
    </message>
    <message>
        <source>Text size, posters, start screen</source>
        <translation>Tamanho do texto, pôsteres, tela inicial</translation>
    </message>
    <message>
        <source>That does not look like an mpv hook shader (needs //!HOOK and hook()).</source>
        <translation>Isso não parece um shader de hook do mpv (precisa de //!HOOK e hook()).</translation>
    </message>
    <message>
        <source>That shader is too large (at most 64 KB).</source>
        <translation>Esse shader é grande demais (no máximo 64 KB).</translation>
    </message>
    <message>
        <source>That address does not look right. Start with http:// or https://</source>
        <translation>Esse endereço não parece correto. Comece com http:// ou https://</translation>
    </message>
    <message>
        <source>That is not a usable address. Use https://...</source>
        <translation>Esse endereço não serve. Use https://...</translation>
    </message>
    <message>
        <source>That name is taken.</source>
        <translation>Esse nome já existe.</translation>
    </message>
    <message>
        <source>That programme has already started</source>
        <translation>Esse programa já começou</translation>
    </message>
    <message>
        <source>That was the deck.</source>
        <translation>O baralho acabou.</translation>
    </message>
    <message>
        <source>The &quot;skip ahead&quot; button, handy for intros</source>
        <translation>O botão &quot;avançar&quot;, útil para as aberturas</translation>
    </message>
    <message>
        <source>The clipboard does not hold a valid backup</source>
        <translation>A área de transferência não contém um backup válido</translation>
    </message>
    <message>
        <source>The file</source>
        <translation>O arquivo</translation>
    </message>
    <message>
        <source>The first-run steps: screen, look and playback defaults</source>
        <translation>Os passos do primeiro uso: tela, visual e padrões de reprodução</translation>
    </message>
    <message>
        <source>The guide has no description for this programme.</source>
        <translation>A guia não tem descrição para este programa.</translation>
    </message>
    <message>
        <source>The guide has nothing for tomorrow yet.</source>
        <translation>A guia ainda não tem nada para amanhã.</translation>
    </message>
    <message>
        <source>The icon could not be changed on this device.</source>
        <translation>Não foi possível mudar o ícone neste dispositivo.</translation>
    </message>
    <message>
        <source>The install failed.</source>
        <translation>A instalação falhou.</translation>
    </message>
    <message>
        <source>The items stay in your library.</source>
        <translation>Os itens continuam na sua biblioteca.</translation>
    </message>
    <message>
        <source>The language of menus and messages. Channel names, titles and guides stay as your provider sends them.</source>
        <translation>O idioma dos menus e das mensagens. Nomes de canais, títulos e guias ficam como o seu provedor envia.</translation>
    </message>
    <message>
        <source>The layout&apos;s own accent</source>
        <translation>O destaque do próprio layout</translation>
    </message>
    <message>
        <source>The library is saved on this device so the next start is quick.</source>
        <translation>A biblioteca fica salva neste dispositivo para que a próxima abertura seja rápida.</translation>
    </message>
    <message>
        <source>The light layout. White cards on soft grey, one green accent, a feature card and what is live.</source>
        <translation>O layout claro. Cartões brancos sobre cinza suave, um destaque verde, um cartão em destaque e o que está ao vivo.</translation>
    </message>
    <message>
        <source>The next screen also lets you browse free public channels, or try the demo.</source>
        <translation>A próxima tela também permite explorar canais públicos gratuitos ou experimentar a demonstração.</translation>
    </message>
    <message>
        <source>The next screen can show a QR code so you can enter the details from your phone.</source>
        <translation>A próxima tela pode mostrar um QR code para você digitar os dados pelo celular.</translation>
    </message>
    <message>
        <source>The next start loads from the provider again.</source>
        <translation>A próxima abertura carrega do provedor de novo.</translation>
    </message>
    <message>
        <source>The other devices have to sign in again</source>
        <translation>Os outros dispositivos terão que entrar de novo</translation>
    </message>
    <message>
        <source>The Playground layout shows &quot;All done for today&quot; from this time until 5 in the morning.</source>
        <translation>O layout Playground mostra &quot;Por hoje é só&quot; a partir deste horário até as 5 da manhã.</translation>
    </message>
    <message>
        <source>The project&apos;s own Lumbra</source>
        <translation>O Lumbra do próprio projeto</translation>
    </message>
    <message>
        <source>The quick brown fox jumps over the lazy dog</source>
        <translation>Um pequeno jabuti xereta viu dez cegonhas felizes</translation>
    </message>
    <message>
        <source>The recently watched list is emptied. Resume positions stay.</source>
        <translation>A lista de assistidos recentemente é esvaziada. Os pontos de retomada continuam.</translation>
    </message>
    <message>
        <source>The saved login is deleted from this device.</source>
        <translation>O login salvo é excluído deste dispositivo.</translation>
    </message>
    <message>
        <source>The screen shown when the app starts. Where I left off reopens the last screen, and the last live channel if you were watching one</source>
        <translation>A tela mostrada quando o app abre. Where I left off reabre a última tela, e o último canal ao vivo se você estava assistindo a um</translation>
    </message>
    <message>
        <source>The titles stay in your library.</source>
        <translation>Os títulos continuam na sua biblioteca.</translation>
    </message>
    <message>
        <source>The TV guide has to be loaded, and the provider has to keep an archive for this channel.</source>
        <translation>A guia de TV precisa estar carregada e o provedor precisa manter um arquivo deste canal.</translation>
    </message>
    <message>
        <source>The TV guide is Home: details of the highlighted show above a time grid of every channel.</source>
        <translation>A guia de TV é o Início: detalhes do programa em destaque acima de uma grade horária de todos os canais.</translation>
    </message>
    <message>
        <source>The two PINs do not match</source>
        <translation>Os dois PINs não coincidem</translation>
    </message>
    <message>
        <source>The update did not install.</source>
        <translation>A atualização não foi instalada.</translation>
    </message>
    <message>
        <source>Theater</source>
        <translation>Modo cinema</translation>
    </message>
    <message>
        <source>There is no TV guide for this source, so there is nothing to plan yet. Titles you start or save will show up here.</source>
        <translation>Esta fonte não tem guia de TV, então ainda não há nada para planejar. Os títulos que você começar ou salvar vão aparecer aqui.</translation>
    </message>
    <message>
        <source>These are public lists of free and publicly available channels kept by third parties (iptv-org and Free-TV). Velmora does not host them or check them. Some channels are offline or only work in some countries, and what you may watch depends on where you live. Tick the lists you want; they are combined into one library.</source>
        <translation>São listas públicas de canais gratuitos e de acesso público mantidas por terceiros (iptv-org e Free-TV). O Velmora não as hospeda nem as verifica. Alguns canais estão offline ou só funcionam em alguns países, e o que você pode assistir depende de onde mora. Marque as listas que quiser; elas são combinadas em uma só biblioteca.</translation>
    </message>
    <message>
        <source>These channels do not name their countries, so there is no map to show. Here is the channel list instead.</source>
        <translation>Estes canais não informam o país, então não há mapa para mostrar. Aqui está a lista de canais.</translation>
    </message>
    <message>
        <source>This can&apos;t be played</source>
        <translation>Não é possível reproduzir</translation>
    </message>
    <message>
        <source>This channel has no catch-up</source>
        <translation>Este canal não tem catch-up</translation>
    </message>
    <message>
        <source>This channel has no catch-up.</source>
        <translation>Este canal não tem catch-up.</translation>
    </message>
    <message>
        <source>This device has no home-network address to share. Connect it to your Wi-Fi or Ethernet and try again, or type the login here.</source>
        <translation>Este dispositivo não tem um endereço da rede doméstica para compartilhar. Conecte-o ao Wi-Fi ou à rede cabeada e tente de novo, ou digite o login aqui.</translation>
    </message>
    <message>
        <source>This device has no such screen. Look for Velmora under Apps &gt; Special access.</source>
        <translation>Este dispositivo não tem essa tela. Procure o Velmora em Apps &gt; Acesso especial.</translation>
    </message>
    <message>
        <source>This device keeps everything it has and stops syncing. Other devices are not affected.</source>
        <translation>Este dispositivo mantém tudo o que tem e para de sincronizar. Os outros dispositivos não são afetados.</translation>
    </message>
    <message>
        <source>This device keeps its data and stops syncing</source>
        <translation>Este dispositivo mantém os dados e para de sincronizar</translation>
    </message>
    <message>
        <source>This device looks like a phone, tablet or computer.</source>
        <translation>Este dispositivo parece um celular, tablet ou computador.</translation>
    </message>
    <message>
        <source>This device looks like a TV.</source>
        <translation>Este dispositivo parece uma TV.</translation>
    </message>
    <message>
        <source>This did not play.</source>
        <translation>Não foi possível reproduzir.</translation>
    </message>
    <message>
        <source>This is a Kids profile. Enter the PIN to change anything.</source>
        <translation>Este é um perfil infantil. Digite o PIN para mudar qualquer coisa.</translation>
    </message>
    <message>
        <source>This may take a while</source>
        <translation>Isso pode demorar um pouco</translation>
    </message>
    <message>
        <source>This one</source>
        <translation>Esta</translation>
    </message>
    <message>
        <source>This page lists the categories whose names say anime, manga, donghua, shonen and similar, and titles marked (Anime). Your library has none. Anime in a category named something else is still under Series and Movies.</source>
        <translation>Esta página lista as categorias cujo nome diz anime, manga, donghua, shonen e parecidos, e os títulos marcados (Anime). Sua biblioteca não tem nenhum. Animes em categorias com outro nome continuam em Séries e Filmes.</translation>
    </message>
    <message>
        <source>This release has no download for this device yet.</source>
        <translation>Esta versão ainda não tem download para este dispositivo.</translation>
    </message>
    <message>
        <source>This version of Android only lets an app open itself at start-up if it may &quot;Display over other apps&quot;. Turn that on for Velmora on the next screen.</source>
        <translation>Esta versão do Android só deixa um app abrir sozinho na inicialização se ele puder &quot;Sobrepor a outros apps&quot;. Ative isso para o Velmora na próxima tela.</translation>
    </message>
    <message>
        <source>This version of Velmora is updated by whatever installed it (the web page itself, or the App Store / TestFlight on Apple devices), not from inside the app.</source>
        <translation>Esta versão do Velmora é atualizada por quem a instalou (a própria página web, ou a App Store / TestFlight nos dispositivos Apple), não de dentro do app.</translation>
    </message>
    <message>
        <source>Three huge buttons, high contrast and plain words: Watch TV, Movies and shows, Find. Nothing else on screen.</source>
        <translation>Três botões enormes, alto contraste e palavras simples: Ver TV, Filmes e séries, Buscar. Nada mais na tela.</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Qui</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Quinta-feira</translation>
    </message>
    <message>
        <source>Titles you skipped stay out for a month. Saved ones are in My List.</source>
        <translation>Os títulos que você pulou ficam de fora por um mês. Os salvos estão na Minha lista.</translation>
    </message>
    <message>
        <source>TMDB API key</source>
        <translation>Chave de API do TMDB</translation>
    </message>
    <message>
        <source>TMDB API key (v3)</source>
        <translation>Chave de API do TMDB (v3)</translation>
    </message>
    <message>
        <source>To an account you already have on your sync server</source>
        <translation>Com uma conta que você já tem no seu servidor de sincronização</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoje</translation>
    </message>
    <message>
        <source>Today&apos;s picks</source>
        <translation>Sugestões de hoje</translation>
    </message>
    <message>
        <source>TOMORROW</source>
        <translation>AMANHÃ</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Amanhã</translation>
    </message>
    <message>
        <source>TONIGHT</source>
        <translation>HOJE À NOITE</translation>
    </message>
    <message>
        <source>Tonight</source>
        <translation>Tonight</translation>
    </message>
    <message>
        <source>Tonight I feel like a</source>
        <translation>Hoje à noite estou a fim de</translation>
    </message>
    <message>
        <source>TONIGHT, YOUR WAY</source>
        <translation>HOJE À NOITE, DO SEU JEITO</translation>
    </message>
    <message>
        <source>Top rated</source>
        <translation>Mais bem avaliados</translation>
    </message>
    <message>
        <source>Top rated movies</source>
        <translation>Filmes mais bem avaliados</translation>
    </message>
    <message>
        <source>Top rated series</source>
        <translation>Séries mais bem avaliadas</translation>
    </message>
    <message>
        <source>Total running time</source>
        <translation>Duração total</translation>
    </message>
    <message>
        <source>Trailer</source>
        <translation>Trailer</translation>
    </message>
    <message>
        <source>Trending movies</source>
        <translation>Filmes em alta</translation>
    </message>
    <message>
        <source>Trending series</source>
        <translation>Séries em alta</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Tentar novamente</translation>
    </message>
    <message>
        <source>Try demo mode</source>
        <translation>Experimentar o modo demonstração</translation>
    </message>
    <message>
        <source>Trying another copy of {name}</source>
        <translation>Tentando outra cópia de {name}</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Ter</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Terça-feira</translation>
    </message>
    <message>
        <source>TV</source>
        <translation>TV</translation>
    </message>
    <message>
        <source>TV guide</source>
        <translation>Guia de TV</translation>
    </message>
    <message>
        <source>TV mode</source>
        <translation>Modo TV</translation>
    </message>
    <message>
        <source>TV mode lays the screen out for a remote: a bold focus outline and safe margins.</source>
        <translation>O modo TV organiza a tela para um controle remoto: um contorno de foco forte e margens de segurança.</translation>
    </message>
    <message>
        <source>TV zoom</source>
        <translation>Zoom da TV</translation>
    </message>
    <message>
        <source>Type a name</source>
        <translation>Digite um nome</translation>
    </message>
    <message>
        <source>Type at least two letters.
Several words narrow it down, and small typos are forgiven.</source>
        <translation>Digite pelo menos duas letras.
Várias palavras refinam a busca, e pequenos erros de digitação são perdoados.</translation>
    </message>
    <message>
        <source>Type to find a channel, movie or series.
Start with / for commands, such as /live or /guide.</source>
        <translation>Digite para encontrar um canal, filme ou série.
Comece com / para comandos, como /live ou /guide.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>Undo all</source>
        <translation>Desfazer tudo</translation>
    </message>
    <message>
        <source>Undo every change?</source>
        <translation>Desfazer todas as mudanças?</translation>
    </message>
    <message>
        <source>Undo my changes to this channel</source>
        <translation>Desfazer minhas mudanças neste canal</translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation>Ativar som</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Desafixar</translation>
    </message>
    <message>
        <source>until {end}</source>
        <translation>até {end}</translation>
    </message>
    <message>
        <source>until {end}  ·  Next: {title} {start}</source>
        <translation>até {end}  ·  A seguir: {title} {start}</translation>
    </message>
    <message>
        <source>UP NEXT  ·  {n}</source>
        <translation>A SEGUIR  ·  {n}</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Atualizar agora</translation>
    </message>
    <message>
        <source>Use my sync account</source>
        <translation>Usar minha conta de sincronização</translation>
    </message>
    <message>
        <source>Use this profile</source>
        <translation>Usar este perfil</translation>
    </message>
    <message>
        <source>Used when a stream offers several tracks</source>
        <translation>Usado quando uma transmissão oferece várias faixas</translation>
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
        <translation>Usuário</translation>
    </message>
    <message>
        <source>Username (needed to download)</source>
        <translation>Usuário (necessário para baixar)</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versão</translation>
    </message>
    <message>
        <source>Version {version} is available</source>
        <translation>A versão {version} está disponível</translation>
    </message>
    <message>
        <source>Version, platform and settings. No logins, addresses or keys.</source>
        <translation>Versão, plataforma e configurações. Sem logins, endereços ou chaves.</translation>
    </message>
    <message>
        <source>Version, updates, support</source>
        <translation>Versão, atualizações, suporte</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Video output</source>
        <translation>Saída de vídeo</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Visualização</translation>
    </message>
    <message>
        <source>Voice search</source>
        <translation>Busca por voz</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Wall</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Assistir</translation>
    </message>
    <message>
        <source>Watch again</source>
        <translation>Assistir de novo</translation>
    </message>
    <message>
        <source>Watch again from the start</source>
        <translation>Assistir de novo desde o início</translation>
    </message>
    <message>
        <source>Watch channel</source>
        <translation>Assistir ao canal</translation>
    </message>
    <message>
        <source>Watch from the archive</source>
        <translation>Assistir pelo arquivo</translation>
    </message>
    <message>
        <source>Watch from the start</source>
        <translation>Assistir desde o início</translation>
    </message>
    <message>
        <source>Watch live</source>
        <translation>Assistir ao vivo</translation>
    </message>
    <message>
        <source>Watch now</source>
        <translation>Assistir agora</translation>
    </message>
    <message>
        <source>WATCH ON</source>
        <translation>ASSISTIR EM</translation>
    </message>
    <message>
        <source>Watch page</source>
        <translation>Página de exibição</translation>
    </message>
    <message>
        <source>Watch TV</source>
        <translation>Ver TV</translation>
    </message>
    <message>
        <source>Watch {name} now</source>
        <translation>Assistir a {name} agora</translation>
    </message>
    <message>
        <source>WATCHED LATELY</source>
        <translation>ASSISTIDOS RECENTEMENTE</translation>
    </message>
    <message>
        <source>Watching</source>
        <translation>Ao assistir</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Qua</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Quarta-feira</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Boas-vindas</translation>
    </message>
    <message>
        <source>What is on now</source>
        <translation>O que está passando agora</translation>
    </message>
    <message>
        <source>What is synced</source>
        <translation>O que é sincronizado</translation>
    </message>
    <message>
        <source>What the player did last time, to find out why a video would not play</source>
        <translation>O que o player fez da última vez, para descobrir por que um vídeo não tocou</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>Novidades</translation>
    </message>
    <message>
        <source>What&apos;s on, the schedule, other copies</source>
        <translation>O que está passando, a programação, outras cópias</translation>
    </message>
    <message>
        <source>When a file marks its credits, offer the next episode as they start instead of when the file ends. Needs &quot;Play the next episode&quot; above.</source>
        <translation>Quando um arquivo marca os créditos, oferece o próximo episódio quando eles começam em vez de quando o arquivo termina. Precisa de &quot;Reproduzir o próximo episódio&quot; acima.</translation>
    </message>
    <message>
        <source>When a video has them</source>
        <translation>Quando um vídeo tiver</translation>
    </message>
    <message>
        <source>When an episode ends, the next one starts after a 10 second countdown you can cancel</source>
        <translation>Quando um episódio termina, o próximo começa após uma contagem regressiva de 10 segundos que você pode cancelar</translation>
    </message>
    <message>
        <source>When Velmora opens and closes, a little after you change something, and every few minutes</source>
        <translation>Quando o Velmora abre e fecha, pouco depois de você mudar algo e a cada poucos minutos</translation>
    </message>
    <message>
        <source>Who is watching, Kids profiles, PIN lock</source>
        <translation>Quem está assistindo, perfis infantis, bloqueio por PIN</translation>
    </message>
    <message>
        <source>Who&apos;s watching?</source>
        <translation>Quem está assistindo?</translation>
    </message>
    <message>
        <source>Why it is here. </source>
        <translation>Por que está aqui. </translation>
    </message>
    <message>
        <source>With a PIN set: Settings are locked while a Kids profile is in use, leaving a Kids profile asks for the PIN, and a profile marked &quot;Needs PIN&quot; asks for it too. A Kids profile shows only categories that look made for children, judged by their names. This is a family lock for a shared screen, not high security.</source>
        <translation>Com um PIN definido: as Configurações ficam bloqueadas enquanto um perfil infantil está em uso, sair de um perfil infantil pede o PIN, e um perfil marcado &quot;Needs PIN&quot; também pede. Um perfil infantil mostra só as categorias que parecem feitas para crianças, a julgar pelo nome. É um bloqueio familiar para uma tela compartilhada, não um sistema de alta segurança.</translation>
    </message>
    <message>
        <source>With TV guide</source>
        <translation>Com guia de TV</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>Processando…</translation>
    </message>
    <message>
        <source>Works with Chromecast and TVs with Chromecast built in. The TV opens the stream itself, so a provider that allows one connection at a time will count two. Streams a Chromecast cannot play (some codecs, or a provider that checks the device) will fail. For AirPlay, use Screen Mirroring from the system menu.</source>
        <translation>Funciona com Chromecast e TVs com Chromecast integrado. A TV abre a transmissão sozinha, então um provedor que permite uma conexão por vez vai contar duas. Transmissões que um Chromecast não consegue reproduzir (alguns codecs, ou um provedor que verifica o dispositivo) vão falhar. Para AirPlay, use o Espelhamento de Tela no menu do sistema.</translation>
    </message>
    <message>
        <source>Works with Chromecast and TVs with Chromecast built in. The TV opens the stream itself, so a provider that allows one connection at a time will count two. Streams a Chromecast cannot play (some codecs, or a provider that checks the device) will fail. The stream&apos;s address, with any login in it, is handed to the device.</source>
        <translation>Funciona com Chromecast e TVs com Chromecast integrado. A TV abre a transmissão sozinha, então um provedor que permite uma conexão por vez vai contar duas. Transmissões que um Chromecast não consegue reproduzir (alguns codecs, ou um provedor que verifica o dispositivo) vão falhar. O endereço da transmissão, com o login que ele contiver, é entregue ao dispositivo.</translation>
    </message>
    <message>
        <source>Wrong PIN</source>
        <translation>PIN incorreto</translation>
    </message>
    <message>
        <source>Xtream</source>
        <translation>Xtream</translation>
    </message>
    <message>
        <source>Xtream login</source>
        <translation>Login Xtream</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Ano</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Ontem</translation>
    </message>
    <message>
        <source>You are all set. Your provider and everything else stay as they are.</source>
        <translation>Tudo pronto. Seu provedor e todo o resto continuam como estão.</translation>
    </message>
    <message>
        <source>You can switch any time in Settings &gt; Appearance &gt; Layout.</source>
        <translation>Você pode trocar quando quiser em Configurações &gt; Aparência &gt; Layout.</translation>
    </message>
    <message>
        <source>You have {version}. The update is downloaded and installed here, without opening a browser.</source>
        <translation>Você tem a {version}. A atualização é baixada e instalada aqui, sem abrir o navegador.</translation>
    </message>
    <message>
        <source>Your account and everything the server keeps for it are deleted for good. Your devices keep their own data. Type your password to confirm.</source>
        <translation>Sua conta e tudo o que o servidor guarda dela são excluídos para sempre. Seus dispositivos mantêm os próprios dados. Digite sua senha para confirmar.</translation>
    </message>
    <message>
        <source>Your browser decides the decoder, buffering, languages and shaders. Use a desktop or mobile app for those options.</source>
        <translation>Seu navegador decide o decodificador, o buffer, os idiomas e os shaders. Use um app para desktop ou celular para essas opções.</translation>
    </message>
    <message>
        <source>Your login travels over your home network only, unencrypted.</source>
        <translation>Seu login trafega só pela sua rede doméstica, sem criptografia.</translation>
    </message>
    <message>
        <source>Your login travels over your home network only.</source>
        <translation>Seu login trafega só pela sua rede doméstica.</translation>
    </message>
    <message>
        <source>Your phone sent this source. Add it?</source>
        <translation>Seu celular enviou esta fonte. Deseja adicioná-la?</translation>
    </message>
    <message>
        <source>Your saved settings could not be read. Velmora started afresh and kept the damaged file.</source>
        <translation>Não foi possível ler suas configurações salvas. O Velmora começou do zero e guardou o arquivo danificado.</translation>
    </message>
    <message>
        <source>Your screen</source>
        <translation>Sua tela</translation>
    </message>
    <message>
        <source>{layout} paints its own backdrop, so only the accent changes there.</source>
        <translation>{layout} pinta o próprio fundo, então lá só o destaque muda.</translation>
    </message>
    <message>
        <source>{live} channels · {movies} movies · {series} series</source>
        <translation>{live} canais · {movies} filmes · {series} séries</translation>
    </message>
    <message>
        <source>{name}  ·  press OK to watch</source>
        <translation>{name}  ·  pressione OK para assistir</translation>
    </message>
    <message>
        <source>{name}  ·  tap to watch</source>
        <translation>{name}  ·  toque para assistir</translation>
    </message>
    <message>
        <source>{n} days ago</source>
        <translation>há {n} dias</translation>
    </message>
    <message>
        <source>{n} episodes · {seen} watched</source>
        <translation>{n} episódios · {seen} assistidos</translation>
    </message>
    <message>
        <source>{n} h ago</source>
        <translation>há {n} h</translation>
    </message>
    <message>
        <source>{n} min ago</source>
        <translation>há {n} min</translation>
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
        <translation>  ·  em uso</translation>
    </message>
    <message>
        <source> · {n} hidden by filter</source>
        <translation> · {n} ocultos pelo filtro</translation>
    </message>
    <message>
        <source>↑↓ move   OK open   hold OK save</source>
        <translation>↑↓ mover   OK abrir   segure OK salvar</translation>
    </message>
    <message>
        <source>▲ ▼  CHANNEL</source>
        <translation>▲ ▼  CANAL</translation>
    </message>
    <message>
        <source>▲▼  Move      OK  Open      ◀  Back</source>
        <translation>▲▼  Mover      OK  Abrir      ◀  Voltar</translation>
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
        <translation>18h</translation>
    </message>
    <message>
        <source>7 PM</source>
        <translation>19h</translation>
    </message>
    <message>
        <source>8 PM</source>
        <translation>20h</translation>
    </message>
    <message>
        <source>9 PM</source>
        <translation>21h</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>Sempre</translation>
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
        <translation>Baixo</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>Where I left off</source>
        <translation>Onde parei</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Árabe</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Holandês</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polonês</translation>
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
        <translation>Não foi possível atualizar a cópia salva: {error}</translation>
    </message>
    <message>
        <source>Saved library cleared</source>
        <translation>Biblioteca salva apagada</translation>
    </message>
    <message>
        <source>Showing the copy saved {age}; updating it now.</source>
        <translation>Mostrando a cópia salva {age}; atualizando agora.</translation>
    </message>
    <message>
        <source>Own My List, history and resume positions</source>
        <translation>A sua Minha lista, histórico e posições de retoma</translation>
    </message>
    <message>
        <source>Sources</source>
        <translation>Fontes</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
</context>
</TS>
