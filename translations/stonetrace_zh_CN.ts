<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_TW">
<context>
    <name>ReviewPanel</name>
    <message>
        <source>Black</source>
        <translation>黑</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白</translation>
    </message>
    <message>
        <source>pass</source>
        <translation>虚手</translation>
    </message>
    <message>
        <source>Alternatives of the next move:</source>
        <translation>下一手的其他选择：</translation>
    </message>
    <message>
        <source>Black: %1</source>
        <translation>黑方：%1</translation>
    </message>
    <message>
        <source>White: %1</source>
        <translation>白方：%1</translation>
    </message>
    <message>
        <source>Result: %1</source>
        <translation>结果：%1</translation>
    </message>
    <message>
        <source>Event: %1</source>
        <translation>赛事：%1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>日期：%1</translation>
    </message>
    <message>
        <source>Rule: %1</source>
        <translation>规则：%1</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Opening: %1 (%2)</source>
        <translation>开局：%1（%2）</translation>
    </message>
    <message>
        <source>no move</source>
        <translation>不落子</translation>
    </message>
</context>
<context>
    <name>about::Form_Info</name>
    <message>
        <source>本程式主要是開啟『Bowerstone』軟體所儲存之棋譜資料檔，提供棋局競賽逐步過程與將棋子順序編號，且提供畫面列印、複製及儲存成圖檔等功能。</source>
        <translation>本程序主要是打开“Bowerstone”软件所保存的棋谱数据文件，提供棋局比赛逐步过程与将棋子顺序编号，且提供画面打印、复制及保存成图片文件等功能。</translation>
    </message>
    <message>
        <source>製作動機：為方便作者本人可列印對戰棋局順序以供觀摩及其他用途，例如圖檔可供編輯排版註解或網路內容應用。</source>
        <translation>制作动机：为方便作者本人打印对战棋局的顺序以供观摩及其他用途，例如图片文件可供编辑排版注解或网络内容应用。</translation>
    </message>
    <message>
        <source>本軟體為免付費自由使用軟體〈Freeware〉，如您發現有任何問題，歡迎提供訊息給作者。</source>
        <translation>本软件为免费自由使用软件〈Freeware〉，如您发现有任何问题，欢迎向作者反馈。</translation>
    </message>
    <message>
        <source>作者：</source>
        <translation>作者：</translation>
    </message>
</context>
<context>
    <name>app::CommandLine</name>
    <message>
        <source>--%1 takes a whole number from %2 to %3, not &quot;%4&quot;.</source>
        <translation>--%1 须为 %2 到 %3 的整数，而不是“%4”。</translation>
    </message>
    <message>
        <source>--%1 takes png, svg, pdf, bmp, gif, sgf or psq, not &quot;%2&quot;.</source>
        <translation>--%1 须为 png、svg、pdf、bmp、gif、sgf 或 psq，而不是“%2”。</translation>
    </message>
    <message>
        <source>--%1 takes on or off, not &quot;%2&quot;.</source>
        <translation>--%1 须为 on 或 off，而不是“%2”。</translation>
    </message>
    <message>
        <source>--%1 takes a number from 0.1 to %2, not &quot;%3&quot;.</source>
        <translation>--%1 须为 0.1 到 %2 的数，而不是“%3”。</translation>
    </message>
    <message>
        <source>Usage: </source>
        <translation>用法：</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>参数：</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>显示命令行选项的说明。</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>显示版本信息。</translation>
    </message>
    <message>
        <source>Exports the records given as pictures of TYPE (png, svg, pdf, bmp or gif) or as records (sgf or psq) and shows no window.</source>
        <translation>将给定的棋谱导出为 TYPE 类型的图片（png、svg、pdf、bmp 或 gif）或棋谱（sgf 或 psq），不显示窗口。</translation>
    </message>
    <message>
        <source>Writes the picture of the single record to PATH.</source>
        <translation>将唯一一份棋谱的图片写到 PATH。</translation>
    </message>
    <message>
        <source>Writes one picture per record below DIR, mirroring the directories given.</source>
        <translation>在 DIR 下为每份棋谱写一张图片，按照给定目录的结构。</translation>
    </message>
    <message>
        <source>Give --export-filename or --export-dir, not both.</source>
        <translation>请给出 --export-filename 或 --export-dir，不要两者都给。</translation>
    </message>
    <message>
        <source>Replaces pictures that exist already.</source>
        <translation>替换已经存在的图片。</translation>
    </message>
    <message>
        <source>Shows the position after move N (default: the last move).</source>
        <translation>显示第 N 手之后的局面（默认：最后一手）。</translation>
    </message>
    <message>
        <source>Numbers move K as 1 and shows the stones before it without numbers.</source>
        <translation>将第 K 手编为 1，之前的棋子不显示编号。</translation>
    </message>
    <message>
        <source>Shows the stones without numbers.</source>
        <translation>显示不带编号的棋子。</translation>
    </message>
    <message>
        <source>Marks the stone of the last move shown with a red ring.</source>
        <translation>用红圈标示所显示的最后一手棋子。</translation>
    </message>
    <message>
        <source>Shows the row numbers and column letters (on or off; default on).</source>
        <translation>显示行号与列字母（on 或 off；默认 on）。</translation>
    </message>
    <message>
        <source>Draws S times as large (1: the window&apos;s pixels; svg and pdf: the nominal size).</source>
        <translation>以 S 倍大小绘制（1：窗口的像素；svg 和 pdf：标称大小）。</translation>
    </message>
    <message>
        <source>Makes a series of diagrams of M moves each, each numbered from 1 (NAME-1, NAME-2, ...).</source>
        <translation>制作一系列每张 M 手的棋图，每张从 1 起编号（NAME-1、NAME-2 ...）。</translation>
    </message>
    <message>
        <source>With --export-type=gif: one frame per move, looping.</source>
        <translation>配合 --export-type=gif：每手一帧，循环播放。</translation>
    </message>
    <message>
        <source>The animation&apos;s first frame shows the position after move N (default 0).</source>
        <translation>动画第一帧显示第 N 手之后的局面（默认 0）。</translation>
    </message>
    <message>
        <source>The animation&apos;s last frame shows the position after move N (default: the last).</source>
        <translation>动画最后一帧显示第 N 手之后的局面（默认：最后一手）。</translation>
    </message>
    <message>
        <source>How often the animation plays (0: for ever, the default).</source>
        <translation>动画播放的次数（0：无限次，为默认值）。</translation>
    </message>
    <message>
        <source>Milliseconds each frame of the animation shows (default 600).</source>
        <translation>动画每帧显示的毫秒数（默认 600）。</translation>
    </message>
    <message>
        <source>Shows each frame of the animation as long as the record&apos;s move took.</source>
        <translation>动画每帧显示的时间与棋谱中该手所用的时间相同。</translation>
    </message>
    <message>
        <source>Exports N records at a time (default: one per processor core).</source>
        <translation>同时导出 N 份棋谱（默认：每个处理器核心一份）。</translation>
    </message>
    <message>
        <source>Prints nothing but failures.</source>
        <translation>只输出失败。</translation>
    </message>
    <message>
        <source>Writes the final position as a PNG scaled to fit N x N pixels, replacing the output.</source>
        <translation>将最后局面写成缩放至 N x N 像素内的 PNG，替换输出文件。</translation>
    </message>
    <message>
        <source>Viewer for five-in-a-row game records.</source>
        <translation>五子棋棋谱查看器。</translation>
    </message>
    <message>
        <source>The game record to open (.grd); with --export-type, the records and directories of records to export.</source>
        <translation>要打开的棋谱（.grd）；配合 --export-type 时，为要导出的棋谱及棋谱目录。</translation>
    </message>
    <message>
        <source>--%1 needs --%2.</source>
        <translation>--%1 需要 --%2。</translation>
    </message>
    <message>
        <source>Give the records to export.</source>
        <translation>请给出要导出的棋谱。</translation>
    </message>
    <message>
        <source>--animate needs --export-type=gif.</source>
        <translation>--animate 需要 --export-type=gif。</translation>
    </message>
    <message>
        <source>--%1 needs --animate.</source>
        <translation>--%1 需要 --animate。</translation>
    </message>
    <message>
        <source>--animate shows every move; use --move-from and --move-to.</source>
        <translation>--animate 会显示每一手；请用 --move-from 和 --move-to。</translation>
    </message>
    <message>
        <source>--move-to must not come before --move-from.</source>
        <translation>--move-to 不可在 --move-from 之前。</translation>
    </message>
    <message>
        <source>--thumbnail-size needs --export-type=png.</source>
        <translation>--thumbnail-size 需要 --export-type=png。</translation>
    </message>
    <message>
        <source>--thumbnail-size sets the size; give no --scale or --moves-per-diagram.</source>
        <translation>--thumbnail-size 已决定大小；请勿给出 --scale 或 --moves-per-diagram。</translation>
    </message>
    <message>
        <source>--export-filename names the picture of one record; use --export-dir for %1.</source>
        <translation>--export-filename 只能命名一份棋谱的图片；%1 份请用 --export-dir。</translation>
    </message>
    <message>
        <source>--export-filename names the picture of one record; use --export-dir for a directory.</source>
        <translation>--export-filename 只能命名一份棋谱的图片；目录请用 --export-dir。</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>未知的选项“%1”。</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>未知的选项：%1。</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>“%1”之后缺少值。</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>“%1”之后有多余的值。</translation>
    </message>
    <message>
        <source>Give --line or --all-lines, not both.</source>
        <translation>请给出 --line 或 --all-lines，不要两者都给。</translation>
    </message>
    <message>
        <source>--export-type=sgf writes the whole tree; give no --all-lines.</source>
        <translation>--export-type=sgf 会写出整棵棋谱树；请不要给出 --all-lines。</translation>
    </message>
    <message>
        <source>--export-type=%1 writes a record; give no --moves-per-diagram or --thumbnail-size.</source>
        <translation>--export-type=%1 写出的是棋谱；请不要给出 --moves-per-diagram 或 --thumbnail-size。</translation>
    </message>
    <message>
        <source>--%1 takes renju, standard or freestyle, not &quot;%2&quot;.</source>
        <translation>--%1 须为 renju、standard 或 freestyle，而不是“%2”。</translation>
    </message>
    <message>
        <source>Marks Black&apos;s forbidden points with a small red cross where Black is to move (renju only).</source>
        <translation>在轮到黑方下时，用红色小叉标示黑方的禁手点（仅限连珠规则）。</translation>
    </message>
    <message>
        <source>Draws a red line through the row of stones that won.</source>
        <translation>用红线画过获胜的一排棋子。</translation>
    </message>
    <message>
        <source>Judges the game by RULE (renju, standard or freestyle) instead of the record&apos;s own rule.</source>
        <translation>按 RULE（renju、standard 或 freestyle）判定棋局，取代棋谱本身的规则。</translation>
    </message>
    <message>
        <source>Prints each record&apos;s facts (players, result, rule, moves, opening, Black&apos;s forbidden points, the winning row) and shows no window.</source>
        <translation>打印每份棋谱的信息（对局者、结果、规则、着手、开局、黑方禁手点、获胜的一排），不显示窗口。</translation>
    </message>
    <message>
        <source>--%1 needs --info.</source>
        <translation>--%1 须搭配 --info。</translation>
    </message>
    <message>
        <source>Give --info or --export-type, not both.</source>
        <translation>请指定 --info 或 --export-type，不能两者都有。</translation>
    </message>
    <message>
        <source>--%1 does not go with --info.</source>
        <translation>--%1 不能与 --info 一起使用。</translation>
    </message>
    <message>
        <source>Give the records to describe.</source>
        <translation>请指定要说明的棋谱。</translation>
    </message>
    <message>
        <source>Draws line N of the record&apos;s variations (default 1: the main line), the lines numbered in the order their last moves come in the record; with --info, describes it.</source>
        <translation>绘制棋谱变化中的第 N 条线（默认为 1：主线），各线按其最后一手在棋谱中出现的顺序编号；配合 --info 时说明这条线。</translation>
    </message>
    <message>
        <source>Draws every line of the record&apos;s variations, each to a file of its own (NAME-line-1, NAME-line-2, ...); with --info, describes each.</source>
        <translation>绘制棋谱变化中的每一条线，每条各写成一个文件（NAME-line-1、NAME-line-2……）；配合 --info 时逐条说明。</translation>
    </message>
    <message>
        <source>With --info: one line of JSON per game (per line with --all-lines).</source>
        <translation>配合 --info：每局一行 JSON（配合 --all-lines 时每条线一行）。</translation>
    </message>
</context>
<context>
    <name>app::Main</name>
    <message>
        <source>signal %1</source>
        <translation>信号 %1</translation>
    </message>
    <message>
        <source>stopped by %1; %2 of %3 records were not exported.</source>
        <translation>被 %1 停止；%3 份棋谱中有 %2 份未导出。</translation>
    </message>
    <message>
        <source>cannot load the window (%1)</source>
        <translation>无法加载窗口（%1）</translation>
    </message>
</context>
<context>
    <name>exporter</name>
    <message>
        <source>%1 would be written twice in this run (%2 and %3); the second is not exported.</source>
        <translation>%1 在这次运行中会被写入两次（%2 和 %3）；第二份不导出。</translation>
    </message>
    <message>
        <source> (game %1)</source>
        <translation>（第 %1 局）</translation>
    </message>
    <message>
        <source>%1 exists already; --force replaces it.</source>
        <translation>%1 已经存在；--force 会替换它。</translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <translation>%1 %2。</translation>
    </message>
    <message>
        <source>%1 holds no record files.</source>
        <translation>%1 中没有棋谱文件。</translation>
    </message>
    <message>
        <source>%1 picture written, %2 failure.</source>
        <translation>已写出 %1 张图片，%2 个失败。</translation>
    </message>
    <message>
        <source>%1 picture written, %2 failures.</source>
        <translation>已写出 %1 张图片，%2 个失败。</translation>
    </message>
    <message>
        <source>%1 pictures written, %2 failure.</source>
        <translation>已写出 %1 张图片，%2 个失败。</translation>
    </message>
    <message>
        <source>%1 pictures written, %2 failures.</source>
        <translation>已写出 %1 张图片，%2 个失败。</translation>
    </message>
    <message>
        <source>its board of %1 x %2 cannot be drawn (%3 to %4 lines a side)</source>
        <translation>其 %1 x %2 的棋盘无法绘制（每边须为 %3 至 %4 路）</translation>
    </message>
    <message>
        <source>  %1:%2 left</source>
        <translation>  剩余 %1:%2</translation>
    </message>
    <message>
        <source>%1 is the record itself; it is not replaced.</source>
        <translation>%1 就是棋谱本身；不会替换它。</translation>
    </message>
    <message>
        <source>%1 is a record being exported; no picture replaces it.</source>
        <translation>%1 是正在导出的棋谱；不会以图片替换它。</translation>
    </message>
    <message>
        <source>%1 is the same file as the record %2 being exported; no picture replaces it.</source>
        <translation>%1 与正在导出的棋谱 %2 是同一个文件；不会以图片替换它。</translation>
    </message>
    <message>
        <source>%1 has moves between or beyond the lines, which an SGF record cannot hold.</source>
        <translation>%1 有不在交叉点上或在棋盘之外的棋子，SGF 棋谱无法记录。</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1：%2。</translation>
    </message>
    <message>
        <source>%1 record written, %2 failure.</source>
        <translation>已写出 %1 份棋谱，%2 个失败。</translation>
    </message>
    <message>
        <source>%1 record written, %2 failures.</source>
        <translation>已写出 %1 份棋谱，%2 个失败。</translation>
    </message>
    <message>
        <source>%1 records written, %2 failure.</source>
        <translation>已写出 %1 份棋谱，%2 个失败。</translation>
    </message>
    <message>
        <source>%1 records written, %2 failures.</source>
        <translation>已写出 %1 份棋谱，%2 个失败。</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>无法读取 %1：%2。</translation>
    </message>
    <message>
        <source>%1 is not exported: its name is not valid UTF-8; rename it.</source>
        <translation>%1 未导出：其名称不是有效的 UTF-8；请重命名。</translation>
    </message>
    <message>
        <source>%1 is not searched: it lies more than %2 directories deep.</source>
        <translation>%1 未搜索：它位于超过 %2 层目录之下。</translation>
    </message>
    <message>
        <source>has no line %1; its tree has %2 line</source>
        <translation>没有第 %1 条线；其棋谱树只有 %2 条线</translation>
    </message>
    <message>
        <source>has no line %1; its tree has %2 lines</source>
        <translation>没有第 %1 条线；其棋谱树只有 %2 条线</translation>
    </message>
    <message>
        <source>is a link to %1, which cannot be opened: %2</source>
        <translation>是指向 %1 的链接，无法打开：%2</translation>
    </message>
    <message>
        <source>a directory</source>
        <translation>目录</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>字符设备</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>块设备</translation>
    </message>
    <message>
        <source>a pipe</source>
        <translation>管道</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>套接字</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>非普通文件</translation>
    </message>
    <message>
        <source>leads to %1, %2, not a record file</source>
        <translation>指向 %1，是%2，不是棋谱文件</translation>
    </message>
    <message>
        <source>is %1, not a record file</source>
        <translation>是%1，不是棋谱文件</translation>
    </message>
    <message>
        <source>%1 has no line %2: each of its games is one line.</source>
        <translation>%1 没有第 %2 条线：其中每局都只有一条线。</translation>
    </message>
    <message>
        <source>The file %1 cannot be judged by the rules: %2.</source>
        <translation>文件 %1 无法按规则判定：%2。</translation>
    </message>
    <message>
        <source>Game %1 of the file %2 cannot be judged by the rules: %3.</source>
        <translation>文件 %2 的第 %1 局无法按规则判定：%3。</translation>
    </message>
    <message>
        <source>%1 is a record being exported; it is not replaced.</source>
        <translation>%1 是正在导出的棋谱；不会替换它。</translation>
    </message>
    <message>
        <source>%1 is the same file as the record %2 being exported; it is not replaced.</source>
        <translation>%1 与正在导出的棋谱 %2 是同一个文件；不会替换它。</translation>
    </message>
</context>
<context>
    <name>output</name>
    <message>
        <source>the animated GIF could not be made (writegif status %1)</source>
        <translation>无法制作动态 GIF（writegif 状态 %1）</translation>
    </message>
    <message>
        <source>the picture is larger than a GIF can be</source>
        <translation>图片超过 GIF 所能容纳的大小</translation>
    </message>
    <message>
        <source>the SVG writer could not be loaded (%1)</source>
        <translation>无法加载 SVG 写入模块（%1）</translation>
    </message>
    <message>
        <source>the svg picture could not be made</source>
        <translation>无法制作 svg 图片</translation>
    </message>
    <message>
        <source>the %1 picture could not be made</source>
        <translation>无法制作 %1 图片</translation>
    </message>
    <message>
        <source>exists already</source>
        <translation>已经存在</translation>
    </message>
    <message>
        <source>is a directory</source>
        <translation>是一个目录</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>cannot be written: its directory cannot be made</source>
        <translation>无法写入：无法创建它的目录</translation>
    </message>
    <message>
        <source>cannot be written: %1</source>
        <translation>无法写入：%1</translation>
    </message>
    <message>
        <source>the picture has no pixels to write (width or height 0)</source>
        <translation>图片没有可写出的像素（宽或高为 0）</translation>
    </message>
    <message>
        <source>the picture is too large for a bitmap file</source>
        <translation>图片太大，位图文件无法容纳</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>file to open is a directory</source>
        <translation>要打开的文件是一个目录</translation>
    </message>
    <message>
        <source>file to open is not a regular file</source>
        <translation>要打开的文件不是普通文件</translation>
    </message>
    <message>
        <source>the file became shorter while it was read</source>
        <translation>文件在读取时变短了</translation>
    </message>
    <message>
        <source>Cannot open the file %1: %2.</source>
        <translation>无法打开文件 %1：%2。</translation>
    </message>
    <message>
        <source>Cannot read the file %1: %2.</source>
        <translation>无法读取文件 %1：%2。</translation>
    </message>
    <message>
        <source>the running program&apos;s own file cannot be found</source>
        <translation>找不到运行中程序本身的文件</translation>
    </message>
    <message>
        <source>no %1</source>
        <translation>没有 %1</translation>
    </message>
    <message>
        <source>there is no private runtime directory</source>
        <translation>没有私有的运行时目录</translation>
    </message>
    <message>
        <source>the file there cannot be read</source>
        <translation>无法读取那里的文件</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>权限不足</translation>
    </message>
    <message>
        <source>the file cannot be made</source>
        <translation>无法创建文件</translation>
    </message>
</context>
<context>
    <name>records</name>
    <message>
        <source>has a %1 board; boards from %2 x %2 to %3 x %3 can be read</source>
        <translation>的棋盘为 %1；只能读取 %2 x %2 至 %3 x %3 的棋盘</translation>
    </message>
    <message>
        <source>has a move outside the %1 board: %2</source>
        <translation>有一手在 %1 棋盘之外：%2</translation>
    </message>
    <message>
        <source>has more moves than its board has points</source>
        <translation>的手数多于棋盘的点数</translation>
    </message>
    <message>
        <source>places a stone on the occupied point %1</source>
        <translation>在已有棋子的点 %1 上落子</translation>
    </message>
    <message>
        <source>has more passes than its board has points</source>
        <translation>的虚手多于棋盘的点数</translation>
    </message>
    <message>
        <source>names the point %1 twice in the setup of one node</source>
        <translation>在同一节点的摆子中两次列出点 %1</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>第 %1 行</translation>
    </message>
    <message>
        <source>is not a Gomocup record</source>
        <translation>不是 Gomocup 棋谱</translation>
    </message>
    <message>
        <source>is not a Gomocup header: %1</source>
        <translation>不是 Gomocup 文件头：%1</translation>
    </message>
    <message>
        <source>is not a move: %1</source>
        <translation>不是一手棋：%1</translation>
    </message>
    <message>
        <source>has setup stones, which a Gomocup record cannot hold</source>
        <translation>有摆放的棋子，Gomocup 棋谱无法记录</translation>
    </message>
    <message>
        <source>has a pass, which a Gomocup record cannot hold</source>
        <translation>有虚手，Gomocup 棋谱无法记录</translation>
    </message>
    <message>
        <source>has moves whose colours do not alternate from black, which a Gomocup record cannot hold</source>
        <translation>的棋子颜色不是从黑方起轮流，Gomocup 棋谱无法记录</translation>
    </message>
    <message>
        <source>has a move between the lines, which a Gomocup record cannot hold</source>
        <translation>有一手不在交叉点上，Gomocup 棋谱无法记录</translation>
    </message>
    <message>
        <source>Gomocup records</source>
        <translation>Gomocup 棋谱</translation>
    </message>
    <message>
        <source>SGF game records</source>
        <translation>SGF 棋谱</translation>
    </message>
    <message>
        <source>RenLib libraries</source>
        <translation>RenLib 棋谱库</translation>
    </message>
    <message>
        <source>renju.net databases</source>
        <translation>renju.net 数据库</translation>
    </message>
    <message>
        <source>All records (%1)</source>
        <translation>所有棋谱 (%1)</translation>
    </message>
    <message>
        <source>byte %1</source>
        <translation>第 %1 个字节</translation>
    </message>
    <message>
        <source>is cut short inside a node</source>
        <translation>在节点中途中断</translation>
    </message>
    <message>
        <source>is cut short inside its header</source>
        <translation>在文件头中途中断</translation>
    </message>
    <message>
        <source>is a RenLib library of version %1.%2; only versions up to 3.4 can be read</source>
        <translation>是版本 %1.%2 的 RenLib 棋谱库；只能读取 3.4 及以前的版本</translation>
    </message>
    <message>
        <source>is not a RenLib library</source>
        <translation>不是 RenLib 棋谱库</translation>
    </message>
    <message>
        <source>has more than 10,000,000 nodes</source>
        <translation>的节点超过 10,000,000 个</translation>
    </message>
    <message>
        <source>holds more than %1 %2</source>
        <translation>含有超过 %1 个%2</translation>
    </message>
    <message>
        <source>game %1</source>
        <translation>第 %1 局</translation>
    </message>
    <message>
        <source>is not a renju.net database</source>
        <translation>不是 renju.net 数据库</translation>
    </message>
    <message>
        <source>is not well-formed XML: %1</source>
        <translation>不是格式正确的 XML：%1</translation>
    </message>
    <message>
        <source>is not in the database</source>
        <translation>不在数据库中</translation>
    </message>
    <message>
        <source>has a property without a value: %1</source>
        <translation>有一个没有值的属性：%1</translation>
    </message>
    <message>
        <source>has a property value that is not closed</source>
        <translation>有一个没有结束的属性值</translation>
    </message>
    <message>
        <source>has more than %1 property values on its main line</source>
        <translation>的主线上有超过 %1 个属性值</translation>
    </message>
    <message>
        <source>has a &apos;]&apos; outside a property value</source>
        <translation>在属性值之外有“]”</translation>
    </message>
    <message>
        <source>ends before its game tree is closed</source>
        <translation>在棋局树结束之前就结束了</translation>
    </message>
    <message>
        <source>is not an SGF record</source>
        <translation>不是 SGF 棋谱</translation>
    </message>
    <message>
        <source>has a board size that is not a number: SZ[%1]</source>
        <translation>的棋盘大小不是数字：SZ[%1]</translation>
    </message>
    <message>
        <source>has a move that is not a point: %1</source>
        <translation>有一手不是棋盘上的点：%1</translation>
    </message>
    <message>
        <source>has a setup stone that is not a point: %1</source>
        <translation>有一颗摆放的棋子不是棋盘上的点：%1</translation>
    </message>
    <message>
        <source>has more than %1 nodes</source>
        <translation>的节点超过 %1 个</translation>
    </message>
    <message>
        <source>has a property outside a node</source>
        <translation>在节点之外有属性</translation>
    </message>
    <message>
        <source>has a mark that is not a point of the %1 board: %2</source>
        <translation>有一个标记不是 %1 棋盘上的点：%2</translation>
    </message>
    <message>
        <source>has a label that is not at a point of the %1 board: %2</source>
        <translation>有一个标签不在 %1 棋盘上的点：%2</translation>
    </message>
    <message>
        <source>has a time that is not a number of seconds: %1</source>
        <translation>有一个时间不是秒数：%1</translation>
    </message>
    <message>
        <source>has a thinking time that is not a number of milliseconds: %1</source>
        <translation>有一个思考时间不是毫秒数：%1</translation>
    </message>
    <message>
        <source>has more than %1 setup stones, labels and marks</source>
        <translation>的摆子、标签与标记超过 %1 个</translation>
    </message>
    <message>
        <source>The last line of the file %1 is longer than 32,767 characters.</source>
        <translation>文件 %1 的最后一行超过 32,767 个字符。</translation>
    </message>
    <message>
        <source>資料檔錯誤</source>
        <translation>数据文件错误</translation>
    </message>
    <message>
        <source>The record has more than 255 moves: </source>
        <translation>棋谱超过 255 手：</translation>
    </message>
    <message>
        <source>The file %1 %2</source>
        <translation>文件 %1 %2</translation>
    </message>
    <message>
        <source>%1 of the file %2 %3</source>
        <translation>文件 %2 的%1%3</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the end of a sentence</comment>
        <translation>。</translation>
    </message>
    <message>
        <source>is larger than %1 MiB, too large for a record</source>
        <translation>大于 %1 MiB，对棋谱来说太大</translation>
    </message>
    <message>
        <source>Cannot read the file %1: %2.</source>
        <translation>无法读取文件 %1：%2。</translation>
    </message>
    <message>
        <source>Cannot open the file %1: %2.</source>
        <translation>无法打开文件 %1：%2。</translation>
    </message>
    <message>
        <source>holds no game</source>
        <translation>没有任何棋局</translation>
    </message>
    <message>
        <source>was not in the file when it was read</source>
        <translation>读取时不在文件中</translation>
    </message>
    <message>
        <source>does not exist</source>
        <translation>不存在</translation>
    </message>
    <message>
        <source>declares entities, which a renju.net database does not</source>
        <translation>声明了实体，renju.net 数据库不会这样做</translation>
    </message>
    <message>
        <source>nests elements more than %1 deep</source>
        <translation>的元素嵌套超过 %1 层</translation>
    </message>
    <message>
        <source>games</source>
        <translation>棋局</translation>
    </message>
    <message>
        <source>players, tournaments and rules</source>
        <translation>棋手、赛事和规则</translation>
    </message>
    <message>
        <source>the end of the document</source>
        <translation>文件结尾</translation>
    </message>
    <message>
        <source>Encountered incorrectly encoded content.</source>
        <translation>遇到编码不正确的内容。</translation>
    </message>
    <message>
        <source>Character %1 is not allowed in XML.</source>
        <translation>XML 不允许字符 %1。</translation>
    </message>
    <message>
        <source>Invalid XML name.</source>
        <translation>无效的 XML 名称。</translation>
    </message>
    <message>
        <source>Expected a name, but got %1.</source>
        <translation>此处应为名称，却是 %1。</translation>
    </message>
    <message>
        <source>Invalid character reference.</source>
        <translation>无效的字符引用。</translation>
    </message>
    <message>
        <source>An &apos;&amp;&apos; begins no reference, such as &amp;amp; or &amp;#38;.</source>
        <translation>“&amp;”之后不是引用（例如 &amp;amp; 或 &amp;#38;）。</translation>
    </message>
    <message>
        <source>Entity &apos;%1&apos; not declared.</source>
        <translation>实体“%1”未声明。</translation>
    </message>
    <message>
        <source>Premature end of document.</source>
        <translation>文档过早结束。</translation>
    </message>
    <message>
        <source>Sequence &apos;]]&gt;&apos; not allowed in content.</source>
        <translation>内容中不允许“]]&gt;”序列。</translation>
    </message>
    <message>
        <source>Extra content at end of document.</source>
        <translation>文档结尾有多余的内容。</translation>
    </message>
    <message>
        <source>Start tag expected.</source>
        <translation>此处应为开始标签。</translation>
    </message>
    <message>
        <source>Expected &apos;--&apos;, &apos;[CDATA[&apos; or &apos;DOCTYPE&apos; after &apos;&lt;!&apos;, but got %1.</source>
        <translation>“&lt;!”之后应为“--”、“[CDATA[”或“DOCTYPE”，却是 %1。</translation>
    </message>
    <message>
        <source>Expected &apos;&gt;&apos; after &apos;/&apos;, but got %1.</source>
        <translation>“/”之后应为“&gt;”，却是 %1。</translation>
    </message>
    <message>
        <source>Expected white space, &apos;&gt;&apos; or &apos;/&gt;&apos; after a name or a value, but got %1.</source>
        <translation>名称或值之后应为空白、“&gt;”或“/&gt;”，却是 %1。</translation>
    </message>
    <message>
        <source>Expected &apos;=&apos; after the attribute&apos;s name, but got %1.</source>
        <translation>属性名称之后应为“=”，却是 %1。</translation>
    </message>
    <message>
        <source>Expected a quote to begin the attribute&apos;s value, but got %1.</source>
        <translation>属性值应以引号开始，却是 %1。</translation>
    </message>
    <message>
        <source>&apos;&lt;&apos; is not allowed in an attribute value.</source>
        <translation>属性值中不允许“&lt;”。</translation>
    </message>
    <message>
        <source>Attribute &apos;%1&apos; redefined.</source>
        <translation>属性“%1”重复定义。</translation>
    </message>
    <message>
        <source>Illegal namespace declaration.</source>
        <translation>不合法的命名空间声明。</translation>
    </message>
    <message>
        <source>Namespace prefix &apos;%1&apos; is not declared.</source>
        <translation>命名空间前缀“%1”未声明。</translation>
    </message>
    <message>
        <source>Expected &apos;&gt;&apos; after the name, but got %1.</source>
        <translation>名称之后应为“&gt;”，却是 %1。</translation>
    </message>
    <message>
        <source>Opening and ending tag mismatch: %1 ends %2.</source>
        <translation>开始与结束标签不匹配：%1 结束的是 %2。</translation>
    </message>
    <message>
        <source>&apos;--&apos; is not allowed inside a comment.</source>
        <translation>注释中不允许“--”。</translation>
    </message>
    <message>
        <source>XML declaration not at start of document.</source>
        <translation>XML 声明不在文档开头。</translation>
    </message>
    <message>
        <source>Expected white space or &apos;?&gt;&apos; after the name, but got %1.</source>
        <translation>名称之后应为空白或“?&gt;”，却是 %1。</translation>
    </message>
    <message>
        <source>A document type declaration is allowed only before the root element.</source>
        <translation>文档类型声明只能出现在根元素之前。</translation>
    </message>
</context>
<context>
    <name>records::GameSummary</name>
    <message>
        <source>black won</source>
        <translation>黑胜</translation>
    </message>
    <message>
        <source>white won</source>
        <translation>白胜</translation>
    </message>
    <message>
        <source>a draw</source>
        <translation>和棋</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黑方</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白方</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>赛事</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>规则</translation>
    </message>
</context>
<context>
    <name>viewer::BoardMenu</name>
    <message>
        <source>Number from this move</source>
        <translation>从这一手起编号</translation>
    </message>
    <message>
        <source>Number from the start</source>
        <translation>从第一手起编号</translation>
    </message>
    <message>
        <source>Mark the last move</source>
        <translation>标示最后一手</translation>
    </message>
    <message>
        <source>Hide numbers</source>
        <translation>隐藏编号</translation>
    </message>
    <message>
        <source>Save as PNG / SVG / PDF…</source>
        <translation>另存为 PNG / SVG / PDF…</translation>
    </message>
    <message>
        <source>Save the game as an animated GIF…</source>
        <translation>将棋局保存为动态 GIF…</translation>
    </message>
    <message>
        <source>Save the record as SGF…</source>
        <translation>将棋谱保存为 SGF…</translation>
    </message>
    <message>
        <source>Show forbidden points</source>
        <translation>显示禁手点</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>规则</translation>
    </message>
    <message>
        <source>From the record</source>
        <translation>依棋谱</translation>
    </message>
    <message>
        <source>Renju</source>
        <translation>连珠</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>Freestyle</source>
        <translation>自由</translation>
    </message>
</context>
<context>
    <name>viewer::Form1</name>
    <message>
        <source>開啟資料檔</source>
        <translation>打开数据文件</translation>
    </message>
    <message>
        <source>儲存目前棋譜畫面</source>
        <translation>保存当前棋谱画面</translation>
    </message>
    <message>
        <source>列印目前棋譜畫面</source>
        <translation>打印当前棋谱画面</translation>
    </message>
    <message>
        <source>複製畫面至剪貼簿</source>
        <translation>复制画面到剪贴板</translation>
    </message>
    <message>
        <source>第一步驟</source>
        <translation>第一步</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>最後步驟</source>
        <translation>最后一步</translation>
    </message>
    <message>
        <source>相關訊息</source>
        <translation>相关信息</translation>
    </message>
    <message>
        <source>關閉程式</source>
        <translation>关闭程序</translation>
    </message>
    <message>
        <source>Opening: %1</source>
        <translation>开局：%1</translation>
    </message>
</context>
<context>
    <name>viewer::GameChooser</name>
    <message>
        <source>Black</source>
        <translation>黑方</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白方</translation>
    </message>
    <message>
        <source>Result (black)</source>
        <translation>结果（黑方）</translation>
    </message>
    <message>
        <source>Tournament</source>
        <translation>赛事</translation>
    </message>
    <message>
        <source>Choose a game - %1</source>
        <translation>选择棋局 - %1</translation>
    </message>
    <message>
        <source>%1 games. Type a player, a result or a tournament to narrow the list.</source>
        <translation>共 %1 局。输入棋手、结果或赛事以缩小列表。</translation>
    </message>
</context>
<context>
    <name>viewer::HandOver</name>
    <message>
        <source>the copy holding the lock %1 cannot be reached; starting anyway</source>
        <translation>无法联系持有锁文件 %1 的运行中程序；仍然启动</translation>
    </message>
    <message>
        <source>the copy holding the lock %1 does not answer; starting anyway</source>
        <translation>持有锁文件 %1 的运行中程序没有响应；仍然启动</translation>
    </message>
</context>
<context>
    <name>viewer::Opening</name>
    <message>
        <source>Kansei</source>
        <translation>寒星 Kansei</translation>
    </message>
    <message>
        <source>Keigetsu</source>
        <translation>溪月 Keigetsu</translation>
    </message>
    <message>
        <source>Sosei</source>
        <translation>疏星 Sosei</translation>
    </message>
    <message>
        <source>Kagetsu</source>
        <translation>花月 Kagetsu</translation>
    </message>
    <message>
        <source>Zangetsu</source>
        <translation>残月 Zangetsu</translation>
    </message>
    <message>
        <source>Ugetsu</source>
        <translation>雨月 Ugetsu</translation>
    </message>
    <message>
        <source>Kinsei</source>
        <translation>金星 Kinsei</translation>
    </message>
    <message>
        <source>Shogetsu</source>
        <translation>松月 Shogetsu</translation>
    </message>
    <message>
        <source>Kyugetsu</source>
        <translation>丘月 Kyugetsu</translation>
    </message>
    <message>
        <source>Shingetsu</source>
        <translation>新月 Shingetsu</translation>
    </message>
    <message>
        <source>Zuisei</source>
        <translation>瑞星 Zuisei</translation>
    </message>
    <message>
        <source>Sangetsu</source>
        <translation>山月 Sangetsu</translation>
    </message>
    <message>
        <source>Yusei</source>
        <translation>游星 Yusei</translation>
    </message>
    <message>
        <source>Chosei</source>
        <translation>长星 Chosei</translation>
    </message>
    <message>
        <source>Kyogetsu</source>
        <translation>峡月 Kyogetsu</translation>
    </message>
    <message>
        <source>Kosei</source>
        <translation>恒星 Kosei</translation>
    </message>
    <message>
        <source>Suigetsu</source>
        <translation>水月 Suigetsu</translation>
    </message>
    <message>
        <source>Ryusei</source>
        <translation>流星 Ryusei</translation>
    </message>
    <message>
        <source>Ungetsu</source>
        <translation>云月 Ungetsu</translation>
    </message>
    <message>
        <source>Hogetsu</source>
        <translation>浦月 Hogetsu</translation>
    </message>
    <message>
        <source>Rangetsu</source>
        <translation>岚月 Rangetsu</translation>
    </message>
    <message>
        <source>Gingetsu</source>
        <translation>银月 Gingetsu</translation>
    </message>
    <message>
        <source>Myojo</source>
        <translation>明星 Myojo</translation>
    </message>
    <message>
        <source>Shagetsu</source>
        <translation>斜月 Shagetsu</translation>
    </message>
    <message>
        <source>Meigetsu</source>
        <translation>名月 Meigetsu</translation>
    </message>
    <message>
        <source>Suisei</source>
        <translation>彗星 Suisei</translation>
    </message>
</context>
<context>
    <name>viewer::PictureOutput</name>
    <message>
        <source>執行過程失敗!!</source>
        <translation>执行过程失败!!</translation>
    </message>
    <message>
        <source>失敗</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>錯誤</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>檔案已存在，確定要取代嗎？</source>
        <translation>文件已存在，确定要替换吗？</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>GIF Files (*.gif)</source>
        <translation>GIF 文件 (*.gif)</translation>
    </message>
    <message>
        <source>Pictures (*.png *.svg *.pdf)</source>
        <translation>图片 (*.png *.svg *.pdf)</translation>
    </message>
    <message>
        <source>Cannot write the file %1: %2.</source>
        <translation>无法写入文件 %1：%2。</translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <translation>%1 %2。</translation>
    </message>
    <message>
        <source>The record has moves between or beyond the lines, which an SGF record cannot hold.</source>
        <translation>棋谱有不在交叉点上或在棋盘之外的棋子，SGF 棋谱无法记录。</translation>
    </message>
    <message>
        <source>SGF game records (*.sgf)</source>
        <translation>SGF 棋谱 (*.sgf)</translation>
    </message>
</context>
<context>
    <name>viewer::RecordOpener</name>
    <message>
        <source>錯誤</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>has a %1 x %2 board; boards from %3 x %3 to %4 x %4 can be shown</source>
        <translation>的棋盘为 %1 x %2；只能显示 %3 x %3 至 %4 x %4 的棋盘</translation>
    </message>
</context>
<context>
    <name>viewer::ScaleDialog</name>
    <message>
        <source>Picture size</source>
        <translation>图片大小</translation>
    </message>
    <message>
        <source>%1x (%2 x %3 pixels)</source>
        <translation>%1 倍（%2 x %3 像素）</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>倍率：</translation>
    </message>
</context>
<context>
    <name>viewer::WindowMain</name>
    <message>
        <source>DISPLAY not set</source>
        <translation>未设置 DISPLAY</translation>
    </message>
    <message>
        <source>cannot open the display (%1); set DISPLAY or WAYLAND_DISPLAY</source>
        <translation>无法打开显示器（%1）；请设置 DISPLAY 或 WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>cannot make the lock %1 (%2); starting anyway</source>
        <translation>无法创建锁文件 %1（%2）；仍然启动</translation>
    </message>
    <message>
        <source>other starts cannot hand records to this window (%1)</source>
        <translation>之后的启动无法将棋谱交给此窗口（%1）</translation>
    </message>
</context>
</TS>
