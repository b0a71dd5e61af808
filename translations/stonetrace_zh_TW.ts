<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_TW">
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
        <translation>虛手</translation>
    </message>
    <message>
        <source>Alternatives of the next move:</source>
        <translation>下一手的其他選擇：</translation>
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
        <translation>結果：%1</translation>
    </message>
    <message>
        <source>Event: %1</source>
        <translation>賽事：%1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>日期：%1</translation>
    </message>
    <message>
        <source>Rule: %1</source>
        <translation>規則：%1</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Opening: %1 (%2)</source>
        <translation>開局：%1（%2）</translation>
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
        <translation>本程式主要是開啟『Bowerstone』軟體所儲存之棋譜資料檔，提供棋局競賽逐步過程與將棋子順序編號，且提供畫面列印、複製及儲存成圖檔等功能。</translation>
    </message>
    <message>
        <source>製作動機：為方便作者本人可列印對戰棋局順序以供觀摩及其他用途，例如圖檔可供編輯排版註解或網路內容應用。</source>
        <translation>製作動機：為方便作者本人可列印對戰棋局順序以供觀摩及其他用途，例如圖檔可供編輯排版註解或網路內容應用。</translation>
    </message>
    <message>
        <source>本軟體為免付費自由使用軟體〈Freeware〉，如您發現有任何問題，歡迎提供訊息給作者。</source>
        <translation>本軟體為免付費自由使用軟體〈Freeware〉，如您發現有任何問題，歡迎提供訊息給作者。</translation>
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
        <translation>--%1 須為 %2 到 %3 的整數，而不是「%4」。</translation>
    </message>
    <message>
        <source>--%1 takes png, svg, pdf, bmp, gif, sgf or psq, not &quot;%2&quot;.</source>
        <translation>--%1 須為 png、svg、pdf、bmp、gif、sgf 或 psq，而不是「%2」。</translation>
    </message>
    <message>
        <source>--%1 takes on or off, not &quot;%2&quot;.</source>
        <translation>--%1 須為 on 或 off，而不是「%2」。</translation>
    </message>
    <message>
        <source>--%1 takes a number from 0.1 to %2, not &quot;%3&quot;.</source>
        <translation>--%1 須為 0.1 到 %2 的數，而不是「%3」。</translation>
    </message>
    <message>
        <source>Usage: </source>
        <translation>用法：</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>選項：</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>參數：</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>顯示命令列選項的說明。</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>顯示版本資訊。</translation>
    </message>
    <message>
        <source>Exports the records given as pictures of TYPE (png, svg, pdf, bmp or gif) or as records (sgf or psq) and shows no window.</source>
        <translation>將給定的棋譜匯出為 TYPE 類型的圖片（png、svg、pdf、bmp 或 gif）或棋譜（sgf 或 psq），不顯示視窗。</translation>
    </message>
    <message>
        <source>Writes the picture of the single record to PATH.</source>
        <translation>將唯一一份棋譜的圖片寫到 PATH。</translation>
    </message>
    <message>
        <source>Writes one picture per record below DIR, mirroring the directories given.</source>
        <translation>在 DIR 下為每份棋譜寫一張圖片，依照給定資料夾的結構。</translation>
    </message>
    <message>
        <source>Give --export-filename or --export-dir, not both.</source>
        <translation>請給 --export-filename 或 --export-dir，不要兩者都給。</translation>
    </message>
    <message>
        <source>Replaces pictures that exist already.</source>
        <translation>取代已經存在的圖片。</translation>
    </message>
    <message>
        <source>Shows the position after move N (default: the last move).</source>
        <translation>顯示第 N 手之後的局面（預設：最後一手）。</translation>
    </message>
    <message>
        <source>Numbers move K as 1 and shows the stones before it without numbers.</source>
        <translation>將第 K 手編為 1，之前的棋子不顯示編號。</translation>
    </message>
    <message>
        <source>Shows the stones without numbers.</source>
        <translation>顯示不帶編號的棋子。</translation>
    </message>
    <message>
        <source>Marks the stone of the last move shown with a red ring.</source>
        <translation>以紅圈標示所顯示的最後一手棋子。</translation>
    </message>
    <message>
        <source>Shows the row numbers and column letters (on or off; default on).</source>
        <translation>顯示列號與行字母（on 或 off；預設 on）。</translation>
    </message>
    <message>
        <source>Draws S times as large (1: the window&apos;s pixels; svg and pdf: the nominal size).</source>
        <translation>以 S 倍大小繪製（1：視窗的像素；svg 與 pdf：標稱大小）。</translation>
    </message>
    <message>
        <source>Makes a series of diagrams of M moves each, each numbered from 1 (NAME-1, NAME-2, ...).</source>
        <translation>製作一系列每張 M 手的棋圖，每張從 1 起編號（NAME-1、NAME-2 ...）。</translation>
    </message>
    <message>
        <source>With --export-type=gif: one frame per move, looping.</source>
        <translation>配合 --export-type=gif：每手一格，循環播放。</translation>
    </message>
    <message>
        <source>The animation&apos;s first frame shows the position after move N (default 0).</source>
        <translation>動畫第一格顯示第 N 手之後的局面（預設 0）。</translation>
    </message>
    <message>
        <source>The animation&apos;s last frame shows the position after move N (default: the last).</source>
        <translation>動畫最後一格顯示第 N 手之後的局面（預設：最後一手）。</translation>
    </message>
    <message>
        <source>How often the animation plays (0: for ever, the default).</source>
        <translation>動畫播放的次數（0：無限次，為預設值）。</translation>
    </message>
    <message>
        <source>Milliseconds each frame of the animation shows (default 600).</source>
        <translation>動畫每格顯示的毫秒數（預設 600）。</translation>
    </message>
    <message>
        <source>Shows each frame of the animation as long as the record&apos;s move took.</source>
        <translation>動畫每格顯示的時間與棋譜中該手所用的時間相同。</translation>
    </message>
    <message>
        <source>Exports N records at a time (default: one per processor core).</source>
        <translation>同時匯出 N 份棋譜（預設：每個處理器核心一份）。</translation>
    </message>
    <message>
        <source>Prints nothing but failures.</source>
        <translation>只印出失敗。</translation>
    </message>
    <message>
        <source>Writes the final position as a PNG scaled to fit N x N pixels, replacing the output.</source>
        <translation>將最後局面寫成縮放至 N x N 像素內的 PNG，取代輸出檔。</translation>
    </message>
    <message>
        <source>Viewer for five-in-a-row game records.</source>
        <translation>五子棋棋譜檢視器。</translation>
    </message>
    <message>
        <source>The game record to open (.grd); with --export-type, the records and directories of records to export.</source>
        <translation>要開啟的棋譜（.grd）；配合 --export-type 時，為要匯出的棋譜及棋譜資料夾。</translation>
    </message>
    <message>
        <source>--%1 needs --%2.</source>
        <translation>--%1 需要 --%2。</translation>
    </message>
    <message>
        <source>Give the records to export.</source>
        <translation>請給出要匯出的棋譜。</translation>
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
        <translation>--animate 會顯示每一手；請用 --move-from 與 --move-to。</translation>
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
        <translation>--thumbnail-size 已決定大小；請勿給 --scale 或 --moves-per-diagram。</translation>
    </message>
    <message>
        <source>--export-filename names the picture of one record; use --export-dir for %1.</source>
        <translation>--export-filename 只能命名一份棋譜的圖片；%1 份請用 --export-dir。</translation>
    </message>
    <message>
        <source>--export-filename names the picture of one record; use --export-dir for a directory.</source>
        <translation>--export-filename 只能命名一份棋譜的圖片；資料夾請用 --export-dir。</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>未知的選項「%1」。</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>未知的選項：%1。</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>「%1」之後缺少值。</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>「%1」之後有不該有的值。</translation>
    </message>
    <message>
        <source>Give --line or --all-lines, not both.</source>
        <translation>請給 --line 或 --all-lines，不要兩者都給。</translation>
    </message>
    <message>
        <source>--export-type=sgf writes the whole tree; give no --all-lines.</source>
        <translation>--export-type=sgf 會寫出整棵棋譜樹；請不要給 --all-lines。</translation>
    </message>
    <message>
        <source>--export-type=%1 writes a record; give no --moves-per-diagram or --thumbnail-size.</source>
        <translation>--export-type=%1 寫出的是棋譜；請不要給 --moves-per-diagram 或 --thumbnail-size。</translation>
    </message>
    <message>
        <source>--%1 takes renju, standard or freestyle, not &quot;%2&quot;.</source>
        <translation>--%1 須為 renju、standard 或 freestyle，而不是「%2」。</translation>
    </message>
    <message>
        <source>Marks Black&apos;s forbidden points with a small red cross where Black is to move (renju only).</source>
        <translation>在輪到黑方下時，以紅色小叉標示黑方的禁手點（僅限連珠規則）。</translation>
    </message>
    <message>
        <source>Draws a red line through the row of stones that won.</source>
        <translation>以紅線畫過獲勝的一排棋子。</translation>
    </message>
    <message>
        <source>Judges the game by RULE (renju, standard or freestyle) instead of the record&apos;s own rule.</source>
        <translation>以 RULE（renju、standard 或 freestyle）判定棋局，取代棋譜本身的規則。</translation>
    </message>
    <message>
        <source>Prints each record&apos;s facts (players, result, rule, moves, opening, Black&apos;s forbidden points, the winning row) and shows no window.</source>
        <translation>印出每份棋譜的資料（對局者、結果、規則、著手、開局、黑方禁手點、獲勝的一排），不顯示視窗。</translation>
    </message>
    <message>
        <source>--%1 needs --info.</source>
        <translation>--%1 須搭配 --info。</translation>
    </message>
    <message>
        <source>Give --info or --export-type, not both.</source>
        <translation>請指定 --info 或 --export-type，不可兩者皆有。</translation>
    </message>
    <message>
        <source>--%1 does not go with --info.</source>
        <translation>--%1 不能與 --info 一起使用。</translation>
    </message>
    <message>
        <source>Give the records to describe.</source>
        <translation>請指定要說明的棋譜。</translation>
    </message>
    <message>
        <source>Draws line N of the record&apos;s variations (default 1: the main line), the lines numbered in the order their last moves come in the record; with --info, describes it.</source>
        <translation>繪製棋譜變化中的第 N 條線（預設為 1：主線），各線依其最後一手在棋譜中出現的順序編號；配合 --info 時說明這條線。</translation>
    </message>
    <message>
        <source>Draws every line of the record&apos;s variations, each to a file of its own (NAME-line-1, NAME-line-2, ...); with --info, describes each.</source>
        <translation>繪製棋譜變化中的每一條線，每條各寫成一個檔案（NAME-line-1、NAME-line-2……）；配合 --info 時逐條說明。</translation>
    </message>
    <message>
        <source>With --info: one line of JSON per game (per line with --all-lines).</source>
        <translation>配合 --info：每局一行 JSON（配合 --all-lines 時每條線一行）。</translation>
    </message>
</context>
<context>
    <name>app::Main</name>
    <message>
        <source>signal %1</source>
        <translation>訊號 %1</translation>
    </message>
    <message>
        <source>stopped by %1; %2 of %3 records were not exported.</source>
        <translation>被 %1 停止；%3 份棋譜中有 %2 份未匯出。</translation>
    </message>
    <message>
        <source>cannot load the window (%1)</source>
        <translation>無法載入視窗（%1）</translation>
    </message>
</context>
<context>
    <name>exporter</name>
    <message>
        <source>%1 would be written twice in this run (%2 and %3); the second is not exported.</source>
        <translation>%1 在這次執行中會被寫入兩次（%2 與 %3）；第二份不匯出。</translation>
    </message>
    <message>
        <source> (game %1)</source>
        <translation>（第 %1 局）</translation>
    </message>
    <message>
        <source>%1 exists already; --force replaces it.</source>
        <translation>%1 已經存在；--force 會取代它。</translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <translation>%1 %2。</translation>
    </message>
    <message>
        <source>%1 holds no record files.</source>
        <translation>%1 中沒有棋譜檔案。</translation>
    </message>
    <message>
        <source>%1 picture written, %2 failure.</source>
        <translation>已寫出 %1 張圖片，%2 個失敗。</translation>
    </message>
    <message>
        <source>%1 picture written, %2 failures.</source>
        <translation>已寫出 %1 張圖片，%2 個失敗。</translation>
    </message>
    <message>
        <source>%1 pictures written, %2 failure.</source>
        <translation>已寫出 %1 張圖片，%2 個失敗。</translation>
    </message>
    <message>
        <source>%1 pictures written, %2 failures.</source>
        <translation>已寫出 %1 張圖片，%2 個失敗。</translation>
    </message>
    <message>
        <source>its board of %1 x %2 cannot be drawn (%3 to %4 lines a side)</source>
        <translation>其 %1 x %2 的棋盤無法繪製（每邊須為 %3 至 %4 路）</translation>
    </message>
    <message>
        <source>  %1:%2 left</source>
        <translation>  剩餘 %1:%2</translation>
    </message>
    <message>
        <source>%1 is the record itself; it is not replaced.</source>
        <translation>%1 就是棋譜本身；不會取代它。</translation>
    </message>
    <message>
        <source>%1 is a record being exported; no picture replaces it.</source>
        <translation>%1 是正在匯出的棋譜；不會以圖片取代它。</translation>
    </message>
    <message>
        <source>%1 is the same file as the record %2 being exported; no picture replaces it.</source>
        <translation>%1 與正在匯出的棋譜 %2 是同一個檔案；不會以圖片取代它。</translation>
    </message>
    <message>
        <source>%1 has moves between or beyond the lines, which an SGF record cannot hold.</source>
        <translation>%1 有不在交叉點上或在棋盤之外的棋子，SGF 棋譜無法記錄。</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1：%2。</translation>
    </message>
    <message>
        <source>%1 record written, %2 failure.</source>
        <translation>已寫出 %1 份棋譜，%2 個失敗。</translation>
    </message>
    <message>
        <source>%1 record written, %2 failures.</source>
        <translation>已寫出 %1 份棋譜，%2 個失敗。</translation>
    </message>
    <message>
        <source>%1 records written, %2 failure.</source>
        <translation>已寫出 %1 份棋譜，%2 個失敗。</translation>
    </message>
    <message>
        <source>%1 records written, %2 failures.</source>
        <translation>已寫出 %1 份棋譜，%2 個失敗。</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>無法讀取 %1：%2。</translation>
    </message>
    <message>
        <source>%1 is not exported: its name is not valid UTF-8; rename it.</source>
        <translation>%1 未匯出：其名稱不是有效的 UTF-8；請重新命名。</translation>
    </message>
    <message>
        <source>%1 is not searched: it lies more than %2 directories deep.</source>
        <translation>%1 未搜尋：它位於超過 %2 層資料夾之下。</translation>
    </message>
    <message>
        <source>has no line %1; its tree has %2 line</source>
        <translation>沒有第 %1 條線；其棋譜樹只有 %2 條線</translation>
    </message>
    <message>
        <source>has no line %1; its tree has %2 lines</source>
        <translation>沒有第 %1 條線；其棋譜樹只有 %2 條線</translation>
    </message>
    <message>
        <source>is a link to %1, which cannot be opened: %2</source>
        <translation>是指向 %1 的連結，無法開啟：%2</translation>
    </message>
    <message>
        <source>a directory</source>
        <translation>資料夾</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>字元裝置</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>區塊裝置</translation>
    </message>
    <message>
        <source>a pipe</source>
        <translation>管道</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>通訊端</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>非一般檔案</translation>
    </message>
    <message>
        <source>leads to %1, %2, not a record file</source>
        <translation>指向 %1，是%2，不是棋譜檔案</translation>
    </message>
    <message>
        <source>is %1, not a record file</source>
        <translation>是%1，不是棋譜檔案</translation>
    </message>
    <message>
        <source>%1 has no line %2: each of its games is one line.</source>
        <translation>%1 沒有第 %2 條線：其中每局都只有一條線。</translation>
    </message>
    <message>
        <source>The file %1 cannot be judged by the rules: %2.</source>
        <translation>檔案 %1 無法依規則判定：%2。</translation>
    </message>
    <message>
        <source>Game %1 of the file %2 cannot be judged by the rules: %3.</source>
        <translation>檔案 %2 的第 %1 局無法依規則判定：%3。</translation>
    </message>
    <message>
        <source>%1 is a record being exported; it is not replaced.</source>
        <translation>%1 是正在匯出的棋譜；不會取代它。</translation>
    </message>
    <message>
        <source>%1 is the same file as the record %2 being exported; it is not replaced.</source>
        <translation>%1 與正在匯出的棋譜 %2 是同一個檔案；不會取代它。</translation>
    </message>
</context>
<context>
    <name>output</name>
    <message>
        <source>the animated GIF could not be made (writegif status %1)</source>
        <translation>無法製作動態 GIF（writegif 狀態 %1）</translation>
    </message>
    <message>
        <source>the picture is larger than a GIF can be</source>
        <translation>圖片超過 GIF 所能容納的大小</translation>
    </message>
    <message>
        <source>the SVG writer could not be loaded (%1)</source>
        <translation>無法載入 SVG 寫入模組（%1）</translation>
    </message>
    <message>
        <source>the svg picture could not be made</source>
        <translation>無法製作 svg 圖片</translation>
    </message>
    <message>
        <source>the %1 picture could not be made</source>
        <translation>無法製作 %1 圖片</translation>
    </message>
    <message>
        <source>exists already</source>
        <translation>已經存在</translation>
    </message>
    <message>
        <source>is a directory</source>
        <translation>是一個資料夾</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>不是一般檔案</translation>
    </message>
    <message>
        <source>cannot be written: its directory cannot be made</source>
        <translation>無法寫入：無法建立它的資料夾</translation>
    </message>
    <message>
        <source>cannot be written: %1</source>
        <translation>無法寫入：%1</translation>
    </message>
    <message>
        <source>the picture has no pixels to write (width or height 0)</source>
        <translation>圖片沒有可寫出的像素（寬或高為 0）</translation>
    </message>
    <message>
        <source>the picture is too large for a bitmap file</source>
        <translation>圖片太大，點陣圖檔案無法容納</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>file to open is a directory</source>
        <translation>要開啟的檔案是一個資料夾</translation>
    </message>
    <message>
        <source>file to open is not a regular file</source>
        <translation>要開啟的檔案不是一般檔案</translation>
    </message>
    <message>
        <source>the file became shorter while it was read</source>
        <translation>檔案在讀取時變短了</translation>
    </message>
    <message>
        <source>Cannot open the file %1: %2.</source>
        <translation>無法開啟檔案 %1：%2。</translation>
    </message>
    <message>
        <source>Cannot read the file %1: %2.</source>
        <translation>無法讀取檔案 %1：%2。</translation>
    </message>
    <message>
        <source>the running program&apos;s own file cannot be found</source>
        <translation>找不到執行中程式本身的檔案</translation>
    </message>
    <message>
        <source>no %1</source>
        <translation>沒有 %1</translation>
    </message>
    <message>
        <source>there is no private runtime directory</source>
        <translation>沒有私人的執行期資料夾</translation>
    </message>
    <message>
        <source>the file there cannot be read</source>
        <translation>無法讀取那裡的檔案</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>權限不足</translation>
    </message>
    <message>
        <source>the file cannot be made</source>
        <translation>無法建立檔案</translation>
    </message>
</context>
<context>
    <name>records</name>
    <message>
        <source>has a %1 board; boards from %2 x %2 to %3 x %3 can be read</source>
        <translation>的棋盤為 %1；只能讀取 %2 x %2 至 %3 x %3 的棋盤</translation>
    </message>
    <message>
        <source>has a move outside the %1 board: %2</source>
        <translation>有一手在 %1 棋盤之外：%2</translation>
    </message>
    <message>
        <source>has more moves than its board has points</source>
        <translation>的手數多於棋盤的點數</translation>
    </message>
    <message>
        <source>places a stone on the occupied point %1</source>
        <translation>在已有棋子的點 %1 上落子</translation>
    </message>
    <message>
        <source>has more passes than its board has points</source>
        <translation>的虛手多於棋盤的點數</translation>
    </message>
    <message>
        <source>names the point %1 twice in the setup of one node</source>
        <translation>在同一節點的擺子中兩次列出點 %1</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>第 %1 行</translation>
    </message>
    <message>
        <source>is not a Gomocup record</source>
        <translation>不是 Gomocup 棋譜</translation>
    </message>
    <message>
        <source>is not a Gomocup header: %1</source>
        <translation>不是 Gomocup 檔頭：%1</translation>
    </message>
    <message>
        <source>is not a move: %1</source>
        <translation>不是一手棋：%1</translation>
    </message>
    <message>
        <source>has setup stones, which a Gomocup record cannot hold</source>
        <translation>有擺放的棋子，Gomocup 棋譜無法記錄</translation>
    </message>
    <message>
        <source>has a pass, which a Gomocup record cannot hold</source>
        <translation>有虛手，Gomocup 棋譜無法記錄</translation>
    </message>
    <message>
        <source>has moves whose colours do not alternate from black, which a Gomocup record cannot hold</source>
        <translation>的棋子顏色不是從黑方起輪流，Gomocup 棋譜無法記錄</translation>
    </message>
    <message>
        <source>has a move between the lines, which a Gomocup record cannot hold</source>
        <translation>有一手不在交叉點上，Gomocup 棋譜無法記錄</translation>
    </message>
    <message>
        <source>Gomocup records</source>
        <translation>Gomocup 棋譜</translation>
    </message>
    <message>
        <source>SGF game records</source>
        <translation>SGF 棋譜</translation>
    </message>
    <message>
        <source>RenLib libraries</source>
        <translation>RenLib 棋譜庫</translation>
    </message>
    <message>
        <source>renju.net databases</source>
        <translation>renju.net 資料庫</translation>
    </message>
    <message>
        <source>All records (%1)</source>
        <translation>所有棋譜 (%1)</translation>
    </message>
    <message>
        <source>byte %1</source>
        <translation>第 %1 個位元組</translation>
    </message>
    <message>
        <source>is cut short inside a node</source>
        <translation>在節點中途中斷</translation>
    </message>
    <message>
        <source>is cut short inside its header</source>
        <translation>在檔頭中途中斷</translation>
    </message>
    <message>
        <source>is a RenLib library of version %1.%2; only versions up to 3.4 can be read</source>
        <translation>是版本 %1.%2 的 RenLib 棋譜庫；只能讀取 3.4 以前的版本</translation>
    </message>
    <message>
        <source>is not a RenLib library</source>
        <translation>不是 RenLib 棋譜庫</translation>
    </message>
    <message>
        <source>has more than 10,000,000 nodes</source>
        <translation>的節點超過 10,000,000 個</translation>
    </message>
    <message>
        <source>holds more than %1 %2</source>
        <translation>含有超過 %1 個%2</translation>
    </message>
    <message>
        <source>game %1</source>
        <translation>第 %1 局</translation>
    </message>
    <message>
        <source>is not a renju.net database</source>
        <translation>不是 renju.net 資料庫</translation>
    </message>
    <message>
        <source>is not well-formed XML: %1</source>
        <translation>不是格式正確的 XML：%1</translation>
    </message>
    <message>
        <source>is not in the database</source>
        <translation>不在資料庫中</translation>
    </message>
    <message>
        <source>has a property without a value: %1</source>
        <translation>有一個沒有值的屬性：%1</translation>
    </message>
    <message>
        <source>has a property value that is not closed</source>
        <translation>有一個沒有結束的屬性值</translation>
    </message>
    <message>
        <source>has more than %1 property values on its main line</source>
        <translation>的主線上有超過 %1 個屬性值</translation>
    </message>
    <message>
        <source>has a &apos;]&apos; outside a property value</source>
        <translation>在屬性值之外有「]」</translation>
    </message>
    <message>
        <source>ends before its game tree is closed</source>
        <translation>在棋局樹結束之前就結束了</translation>
    </message>
    <message>
        <source>is not an SGF record</source>
        <translation>不是 SGF 棋譜</translation>
    </message>
    <message>
        <source>has a board size that is not a number: SZ[%1]</source>
        <translation>的棋盤大小不是數字：SZ[%1]</translation>
    </message>
    <message>
        <source>has a move that is not a point: %1</source>
        <translation>有一手不是棋盤上的點：%1</translation>
    </message>
    <message>
        <source>has a setup stone that is not a point: %1</source>
        <translation>有一顆擺放的棋子不是棋盤上的點：%1</translation>
    </message>
    <message>
        <source>has more than %1 nodes</source>
        <translation>的節點超過 %1 個</translation>
    </message>
    <message>
        <source>has a property outside a node</source>
        <translation>在節點之外有屬性</translation>
    </message>
    <message>
        <source>has a mark that is not a point of the %1 board: %2</source>
        <translation>有一個標記不是 %1 棋盤上的點：%2</translation>
    </message>
    <message>
        <source>has a label that is not at a point of the %1 board: %2</source>
        <translation>有一個標籤不在 %1 棋盤上的點：%2</translation>
    </message>
    <message>
        <source>has a time that is not a number of seconds: %1</source>
        <translation>有一個時間不是秒數：%1</translation>
    </message>
    <message>
        <source>has a thinking time that is not a number of milliseconds: %1</source>
        <translation>有一個思考時間不是毫秒數：%1</translation>
    </message>
    <message>
        <source>has more than %1 setup stones, labels and marks</source>
        <translation>的擺子、標籤與標記超過 %1 個</translation>
    </message>
    <message>
        <source>The last line of the file %1 is longer than 32,767 characters.</source>
        <translation>檔案 %1 的最後一行超過 32,767 個字元。</translation>
    </message>
    <message>
        <source>資料檔錯誤</source>
        <translation>資料檔錯誤</translation>
    </message>
    <message>
        <source>The record has more than 255 moves: </source>
        <translation>棋譜超過 255 手：</translation>
    </message>
    <message>
        <source>The file %1 %2</source>
        <translation>檔案 %1 %2</translation>
    </message>
    <message>
        <source>%1 of the file %2 %3</source>
        <translation>檔案 %2 的%1%3</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the end of a sentence</comment>
        <translation>。</translation>
    </message>
    <message>
        <source>is larger than %1 MiB, too large for a record</source>
        <translation>大於 %1 MiB，對棋譜來說太大</translation>
    </message>
    <message>
        <source>Cannot read the file %1: %2.</source>
        <translation>無法讀取檔案 %1：%2。</translation>
    </message>
    <message>
        <source>Cannot open the file %1: %2.</source>
        <translation>無法開啟檔案 %1：%2。</translation>
    </message>
    <message>
        <source>holds no game</source>
        <translation>沒有任何棋局</translation>
    </message>
    <message>
        <source>was not in the file when it was read</source>
        <translation>讀取時不在檔案中</translation>
    </message>
    <message>
        <source>does not exist</source>
        <translation>不存在</translation>
    </message>
    <message>
        <source>declares entities, which a renju.net database does not</source>
        <translation>宣告了實體，renju.net 資料庫不會這樣做</translation>
    </message>
    <message>
        <source>nests elements more than %1 deep</source>
        <translation>的元素巢狀超過 %1 層</translation>
    </message>
    <message>
        <source>games</source>
        <translation>棋局</translation>
    </message>
    <message>
        <source>players, tournaments and rules</source>
        <translation>棋手、賽事與規則</translation>
    </message>
    <message>
        <source>the end of the document</source>
        <translation>文件結尾</translation>
    </message>
    <message>
        <source>Encountered incorrectly encoded content.</source>
        <translation>遇到編碼不正確的內容。</translation>
    </message>
    <message>
        <source>Character %1 is not allowed in XML.</source>
        <translation>XML 不允許字元 %1。</translation>
    </message>
    <message>
        <source>Invalid XML name.</source>
        <translation>無效的 XML 名稱。</translation>
    </message>
    <message>
        <source>Expected a name, but got %1.</source>
        <translation>此處應為名稱，卻是 %1。</translation>
    </message>
    <message>
        <source>Invalid character reference.</source>
        <translation>無效的字元參照。</translation>
    </message>
    <message>
        <source>An &apos;&amp;&apos; begins no reference, such as &amp;amp; or &amp;#38;.</source>
        <translation>「&amp;」之後不是參照（例如 &amp;amp; 或 &amp;#38;）。</translation>
    </message>
    <message>
        <source>Entity &apos;%1&apos; not declared.</source>
        <translation>實體「%1」未宣告。</translation>
    </message>
    <message>
        <source>Premature end of document.</source>
        <translation>文件過早結束。</translation>
    </message>
    <message>
        <source>Sequence &apos;]]&gt;&apos; not allowed in content.</source>
        <translation>內容中不允許「]]&gt;」序列。</translation>
    </message>
    <message>
        <source>Extra content at end of document.</source>
        <translation>文件結尾有多餘的內容。</translation>
    </message>
    <message>
        <source>Start tag expected.</source>
        <translation>此處應為開始標籤。</translation>
    </message>
    <message>
        <source>Expected &apos;--&apos;, &apos;[CDATA[&apos; or &apos;DOCTYPE&apos; after &apos;&lt;!&apos;, but got %1.</source>
        <translation>「&lt;!」之後應為「--」、「[CDATA[」或「DOCTYPE」，卻是 %1。</translation>
    </message>
    <message>
        <source>Expected &apos;&gt;&apos; after &apos;/&apos;, but got %1.</source>
        <translation>「/」之後應為「&gt;」，卻是 %1。</translation>
    </message>
    <message>
        <source>Expected white space, &apos;&gt;&apos; or &apos;/&gt;&apos; after a name or a value, but got %1.</source>
        <translation>名稱或值之後應為空白、「&gt;」或「/&gt;」，卻是 %1。</translation>
    </message>
    <message>
        <source>Expected &apos;=&apos; after the attribute&apos;s name, but got %1.</source>
        <translation>屬性名稱之後應為「=」，卻是 %1。</translation>
    </message>
    <message>
        <source>Expected a quote to begin the attribute&apos;s value, but got %1.</source>
        <translation>屬性值應以引號開始，卻是 %1。</translation>
    </message>
    <message>
        <source>&apos;&lt;&apos; is not allowed in an attribute value.</source>
        <translation>屬性值中不允許「&lt;」。</translation>
    </message>
    <message>
        <source>Attribute &apos;%1&apos; redefined.</source>
        <translation>屬性「%1」重複定義。</translation>
    </message>
    <message>
        <source>Illegal namespace declaration.</source>
        <translation>不合法的命名空間宣告。</translation>
    </message>
    <message>
        <source>Namespace prefix &apos;%1&apos; is not declared.</source>
        <translation>命名空間前綴「%1」未宣告。</translation>
    </message>
    <message>
        <source>Expected &apos;&gt;&apos; after the name, but got %1.</source>
        <translation>名稱之後應為「&gt;」，卻是 %1。</translation>
    </message>
    <message>
        <source>Opening and ending tag mismatch: %1 ends %2.</source>
        <translation>開始與結束標籤不符：%1 結束的是 %2。</translation>
    </message>
    <message>
        <source>&apos;--&apos; is not allowed inside a comment.</source>
        <translation>註解中不允許「--」。</translation>
    </message>
    <message>
        <source>XML declaration not at start of document.</source>
        <translation>XML 宣告不在文件開頭。</translation>
    </message>
    <message>
        <source>Expected white space or &apos;?&gt;&apos; after the name, but got %1.</source>
        <translation>名稱之後應為空白或「?&gt;」，卻是 %1。</translation>
    </message>
    <message>
        <source>A document type declaration is allowed only before the root element.</source>
        <translation>文件類型宣告只能出現在根元素之前。</translation>
    </message>
</context>
<context>
    <name>records::GameSummary</name>
    <message>
        <source>black won</source>
        <translation>黑勝</translation>
    </message>
    <message>
        <source>white won</source>
        <translation>白勝</translation>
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
        <translation>結果</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>賽事</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>規則</translation>
    </message>
</context>
<context>
    <name>viewer::BoardMenu</name>
    <message>
        <source>Number from this move</source>
        <translation>從這一手起編號</translation>
    </message>
    <message>
        <source>Number from the start</source>
        <translation>從第一手起編號</translation>
    </message>
    <message>
        <source>Mark the last move</source>
        <translation>標示最後一手</translation>
    </message>
    <message>
        <source>Hide numbers</source>
        <translation>隱藏編號</translation>
    </message>
    <message>
        <source>Save as PNG / SVG / PDF…</source>
        <translation>另存為 PNG / SVG / PDF…</translation>
    </message>
    <message>
        <source>Save the game as an animated GIF…</source>
        <translation>將棋局存成動態 GIF…</translation>
    </message>
    <message>
        <source>Save the record as SGF…</source>
        <translation>將棋譜存成 SGF…</translation>
    </message>
    <message>
        <source>Show forbidden points</source>
        <translation>顯示禁手點</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>規則</translation>
    </message>
    <message>
        <source>From the record</source>
        <translation>依棋譜</translation>
    </message>
    <message>
        <source>Renju</source>
        <translation>連珠</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>標準</translation>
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
        <translation>開啟資料檔</translation>
    </message>
    <message>
        <source>儲存目前棋譜畫面</source>
        <translation>儲存目前棋譜畫面</translation>
    </message>
    <message>
        <source>列印目前棋譜畫面</source>
        <translation>列印目前棋譜畫面</translation>
    </message>
    <message>
        <source>複製畫面至剪貼簿</source>
        <translation>複製畫面至剪貼簿</translation>
    </message>
    <message>
        <source>第一步驟</source>
        <translation>第一步驟</translation>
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
        <translation>最後步驟</translation>
    </message>
    <message>
        <source>相關訊息</source>
        <translation>相關訊息</translation>
    </message>
    <message>
        <source>關閉程式</source>
        <translation>關閉程式</translation>
    </message>
    <message>
        <source>Opening: %1</source>
        <translation>開局：%1</translation>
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
        <translation>結果（黑方）</translation>
    </message>
    <message>
        <source>Tournament</source>
        <translation>賽事</translation>
    </message>
    <message>
        <source>Choose a game - %1</source>
        <translation>選擇棋局 - %1</translation>
    </message>
    <message>
        <source>%1 games. Type a player, a result or a tournament to narrow the list.</source>
        <translation>共 %1 局。輸入棋手、結果或賽事以縮小清單。</translation>
    </message>
</context>
<context>
    <name>viewer::HandOver</name>
    <message>
        <source>the copy holding the lock %1 cannot be reached; starting anyway</source>
        <translation>無法連絡持有鎖定檔 %1 的執行中程式；仍然啟動</translation>
    </message>
    <message>
        <source>the copy holding the lock %1 does not answer; starting anyway</source>
        <translation>持有鎖定檔 %1 的執行中程式沒有回應；仍然啟動</translation>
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
        <translation>殘月 Zangetsu</translation>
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
        <translation>遊星 Yusei</translation>
    </message>
    <message>
        <source>Chosei</source>
        <translation>長星 Chosei</translation>
    </message>
    <message>
        <source>Kyogetsu</source>
        <translation>峽月 Kyogetsu</translation>
    </message>
    <message>
        <source>Kosei</source>
        <translation>恆星 Kosei</translation>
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
        <translation>雲月 Ungetsu</translation>
    </message>
    <message>
        <source>Hogetsu</source>
        <translation>浦月 Hogetsu</translation>
    </message>
    <message>
        <source>Rangetsu</source>
        <translation>嵐月 Rangetsu</translation>
    </message>
    <message>
        <source>Gingetsu</source>
        <translation>銀月 Gingetsu</translation>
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
        <translation>執行過程失敗!!</translation>
    </message>
    <message>
        <source>失敗</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>錯誤</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>檔案已存在，確定要取代嗎？</source>
        <translation>檔案已存在，確定要取代嗎？</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>儲存檔案</translation>
    </message>
    <message>
        <source>GIF Files (*.gif)</source>
        <translation>GIF 檔案 (*.gif)</translation>
    </message>
    <message>
        <source>Pictures (*.png *.svg *.pdf)</source>
        <translation>圖片 (*.png *.svg *.pdf)</translation>
    </message>
    <message>
        <source>Cannot write the file %1: %2.</source>
        <translation>無法寫入檔案 %1：%2。</translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <translation>%1 %2。</translation>
    </message>
    <message>
        <source>The record has moves between or beyond the lines, which an SGF record cannot hold.</source>
        <translation>棋譜有不在交叉點上或在棋盤之外的棋子，SGF 棋譜無法記錄。</translation>
    </message>
    <message>
        <source>SGF game records (*.sgf)</source>
        <translation>SGF 棋譜 (*.sgf)</translation>
    </message>
</context>
<context>
    <name>viewer::RecordOpener</name>
    <message>
        <source>錯誤</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>has a %1 x %2 board; boards from %3 x %3 to %4 x %4 can be shown</source>
        <translation>的棋盤為 %1 x %2；只能顯示 %3 x %3 至 %4 x %4 的棋盤</translation>
    </message>
</context>
<context>
    <name>viewer::ScaleDialog</name>
    <message>
        <source>Picture size</source>
        <translation>圖片大小</translation>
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
        <translation>未設定 DISPLAY</translation>
    </message>
    <message>
        <source>cannot open the display (%1); set DISPLAY or WAYLAND_DISPLAY</source>
        <translation>無法開啟顯示器（%1）；請設定 DISPLAY 或 WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>cannot make the lock %1 (%2); starting anyway</source>
        <translation>無法建立鎖定檔 %1（%2）；仍然啟動</translation>
    </message>
    <message>
        <source>other starts cannot hand records to this window (%1)</source>
        <translation>之後的啟動無法將棋譜交給此視窗（%1）</translation>
    </message>
</context>
</TS>
