<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>EPictureError</name>
    <message>
        <source>Could not allocate memory for image</source>
        <translation>画像用のメモリを確保できませんでした</translation>
    </message>
    <message>
        <source>Could not create image stream</source>
        <translation>画像ストリームを作成できませんでした</translation>
    </message>
    <message>
        <source>Empty image stream created</source>
        <translation>作成された画像ストリームが空です</translation>
    </message>
    <message>
        <source>Could not load image. Invalid format</source>
        <translation>画像を読み込めませんでした。形式が無効です</translation>
    </message>
    <message>
        <source>Could not load image</source>
        <translation>画像を読み込めませんでした</translation>
    </message>
</context>
<context>
    <name>TCustomQorTaskDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>はい(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>いいえ(&amp;N)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>再試行(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
</context>
<context>
    <name>TQorMessageForm</name>
    <message>
        <source>Hide details</source>
        <translation>詳細を隠す</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>詳細を表示</translation>
    </message>
</context>
</TS>
