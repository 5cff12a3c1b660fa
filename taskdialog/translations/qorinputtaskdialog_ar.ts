<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>EPictureError</name>
    <message>
        <source>Could not allocate memory for image</source>
        <translation>تعذّر حجز ذاكرة للصورة</translation>
    </message>
    <message>
        <source>Could not create image stream</source>
        <translation>تعذّر إنشاء دفق الصورة</translation>
    </message>
    <message>
        <source>Empty image stream created</source>
        <translation>دفق الصورة الذي أُنشئ فارغ</translation>
    </message>
    <message>
        <source>Could not load image. Invalid format</source>
        <translation>تعذّر تحميل الصورة. التنسيق غير صالح</translation>
    </message>
    <message>
        <source>Could not load image</source>
        <translation>تعذّر تحميل الصورة</translation>
    </message>
</context>
<context>
    <name>TCustomQorTaskDialog</name>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;نعم</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;لا</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>إ&amp;عادة المحاولة</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>إ&amp;غلاق</translation>
    </message>
</context>
<context>
    <name>TQorMessageForm</name>
    <message>
        <source>Hide details</source>
        <translation>إخفاء التفاصيل</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>إظهار التفاصيل</translation>
    </message>
</context>
</TS>
