<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AppImages</name>
    <message>
        <source>帮助文档编写工具</source>
        <translation>Help authoring tool</translation>
    </message>
</context>
<context>
    <name>DialogButtons</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>HTMLHelpCompilers</name>
    <message>
        <source>Quorix 内置编译器</source>
        <translation>Quorix built-in compiler</translation>
    </message>
</context>
<context>
    <name>PageFiles</name>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>HTML 文件 (*.html, *.htm)|*.html;*.htm</source>
        <translation>HTML Files (*.html, *.htm)|*.html;*.htm</translation>
    </message>
</context>
<context>
    <name>PictureBrowsing</name>
    <message>
        <source>选择图像</source>
        <translation>Select Picture</translation>
    </message>
    <message>
        <source>所有 (*.gif;*.jpg;*.jpeg;*.png;*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp|计算机服务 GIF 图像 (*.gif)|*.gif|JPEG 图像文件 (*.jpg)|*.jpg|JPEG 图像文件 (*.jpeg)|*.jpeg|位图 (*.bmp)|*.bmp|PNG 图像文件 (*.png)|*.png</source>
        <translation>All Pictures (*.gif;*.jpg;*.jpeg;*.png;*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp|CompuServe GIF Images (*.gif)|*.gif|JPEG Images (*.jpg)|*.jpg|JPEG Images (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|PNG Images (*.png)|*.png</translation>
    </message>
    <message>
        <source>所有文件(*.*)|*.*</source>
        <translation>All Files (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>TAddTopic</name>
    <message>
        <source>添加新主题</source>
        <translation>Add New Topic</translation>
    </message>
</context>
<context>
    <name>TApplyTemplate</name>
    <message>
        <source>应用模板</source>
        <translation>Apply Template</translation>
    </message>
    <message>
        <source>HTML 帮助 (CHM)</source>
        <translation>HTML Help (CHM)</translation>
    </message>
    <message>
        <source>网络帮助</source>
        <translation>Web Help</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TBuildDialogModel</name>
    <message>
        <source>构建帮助文件</source>
        <translation>Build Help File</translation>
    </message>
</context>
<context>
    <name>TCellProperties</name>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>两端对齐</source>
        <translation>Justify</translation>
    </message>
    <message>
        <source>顶部</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>中间</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>基线</source>
        <translation>Baseline</translation>
    </message>
    <message>
        <source>底部</source>
        <translation>Bottom</translation>
    </message>
</context>
<context>
    <name>TChmFontString</name>
    <message>
        <source>1   默认</source>
        <translation>1   Default</translation>
    </message>
    <message>
        <source>2   符号</source>
        <translation>2   Symbol</translation>
    </message>
    <message>
        <source>128 SHIFTJIS - 日语</source>
        <translation>128 SHIFTJIS - Japanese</translation>
    </message>
    <message>
        <source>129 汉古尔 - 韩语</source>
        <translation>129 HANGEUL - Korean</translation>
    </message>
    <message>
        <source>130 乔哈布 - 韩语</source>
        <translation>130 JOHAB - Korean</translation>
    </message>
    <message>
        <source>134 GB2312 - (中国) 中文 (简体)</source>
        <translation>134 GB2312 - (PRC) Chinese (Simplified)</translation>
    </message>
    <message>
        <source>136 中文 BIG5 - 中文 (繁体)</source>
        <translation>136 CHINESE BIG5 - Chinese (Traditional)</translation>
    </message>
    <message>
        <source>161 希腊语</source>
        <translation>161 Greek</translation>
    </message>
    <message>
        <source>162 土耳其语</source>
        <translation>162 Turkish</translation>
    </message>
    <message>
        <source>163 越南语</source>
        <translation>163 Vietnamese</translation>
    </message>
    <message>
        <source>177 希伯来语</source>
        <translation>177 Hebrew</translation>
    </message>
    <message>
        <source>178 阿拉伯语简体</source>
        <translation>178 Arabic Simplified</translation>
    </message>
    <message>
        <source>179 阿拉伯语繁体</source>
        <translation>179 Arabic Traditional</translation>
    </message>
    <message>
        <source>180 阿拉伯语的用户</source>
        <translation>180 Arabic User</translation>
    </message>
    <message>
        <source>181 希伯来语的用户</source>
        <translation>181 Hebrew User</translation>
    </message>
    <message>
        <source>186 波罗的海语</source>
        <translation>186 Baltic</translation>
    </message>
    <message>
        <source>204 俄语</source>
        <translation>204 Russian</translation>
    </message>
    <message>
        <source>222 泰语</source>
        <translation>222 Thai</translation>
    </message>
    <message>
        <source>238 东欧语</source>
        <translation>238 Eastern European</translation>
    </message>
</context>
<context>
    <name>TCommandTable</name>
    <message>
        <source>空白项目</source>
        <translation>Blank Project</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>从现有 HTML 文件</source>
        <translation>From Existing HTML Files</translation>
    </message>
    <message>
        <source>来自编译的 HTML 帮助 (.CHM)</source>
        <translation>From Compiled HTML Help (.CHM)</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存项目</source>
        <translation>Save Project</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>项目另存为...</source>
        <translation>Save Project As...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>从其他项目导入目录...</source>
        <translation>Import Contents from Another Project...</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>构建项目</source>
        <translation>Build Project</translation>
    </message>
    <message>
        <source>构建</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>HTML 帮助 (CHM)...</source>
        <translation>HTML Help (CHM)...</translation>
    </message>
    <message>
        <source>网络帮助</source>
        <translation>Web Help</translation>
    </message>
    <message>
        <source>Word 文档</source>
        <translation>Word Document</translation>
    </message>
    <message>
        <source>单个 HTML...</source>
        <translation>Single HTML...</translation>
    </message>
    <message>
        <source>单个 HTML</source>
        <translation>Single HTML</translation>
    </message>
    <message>
        <source>HTML 帮助 (CHM)</source>
        <translation>HTML Help (CHM)</translation>
    </message>
    <message>
        <source>HTML 帮助文件夹</source>
        <translation>HTML Help Folder</translation>
    </message>
    <message>
        <source>网络帮助文件夹</source>
        <translation>Web Help Folder</translation>
    </message>
    <message>
        <source>Word 文档文件夹</source>
        <translation>Word Document Folder</translation>
    </message>
    <message>
        <source>PDF 文件夹</source>
        <translation>PDF Folder</translation>
    </message>
    <message>
        <source>单个 HTML 文件夹</source>
        <translation>Single HTML Folder</translation>
    </message>
    <message>
        <source>浏览项目文件夹</source>
        <translation>Browse Project Folder</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>项目设置...</source>
        <translation>Project Settings...</translation>
    </message>
    <message>
        <source>项目设置</source>
        <translation>Project Settings</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>环境选项...</source>
        <translation>Environment Options...</translation>
    </message>
    <message>
        <source>如何使用...</source>
        <translation>How to Use...</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>完全展开</source>
        <translation>Expand All</translation>
    </message>
    <message>
        <source>完全折叠</source>
        <translation>Collapse All</translation>
    </message>
    <message>
        <source>添加新项目</source>
        <translation>Add New Item</translation>
    </message>
    <message>
        <source>删除所选</source>
        <translation>Delete Selection</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>左移</source>
        <translation>Move Left</translation>
    </message>
    <message>
        <source>右移</source>
        <translation>Move Right</translation>
    </message>
    <message>
        <source>向右移动并添加标题</source>
        <translation>Move Right and Add Heading</translation>
    </message>
    <message>
        <source>之前添加</source>
        <translation>Add Before</translation>
    </message>
    <message>
        <source>在之后添加</source>
        <translation>Add After</translation>
    </message>
    <message>
        <source>添加子级</source>
        <translation>Add Child</translation>
    </message>
    <message>
        <source>添加结尾</source>
        <translation>Add at End</translation>
    </message>
    <message>
        <source>将页面添加到目录...</source>
        <translation>Add Pages to Contents...</translation>
    </message>
    <message>
        <source>添加页面...</source>
        <translation>Add Page...</translation>
    </message>
    <message>
        <source>添加模板...</source>
        <translation>Add Template...</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>更改标题</source>
        <translation>Change Title</translation>
    </message>
    <message>
        <source>层叠</source>
        <translation>Collapse</translation>
    </message>
    <message>
        <source>扩展</source>
        <translation>Expand</translation>
    </message>
    <message>
        <source>所有子项目</source>
        <translation>All Sub-items</translation>
    </message>
    <message>
        <source>一级子项</source>
        <translation>One Level of Sub-items</translation>
    </message>
    <message>
        <source>设置为默认主题</source>
        <translation>Set as Default Topic</translation>
    </message>
    <message>
        <source>使用此模板</source>
        <translation>Use This Template</translation>
    </message>
    <message>
        <source>不使用任何模板</source>
        <translation>Use No Template</translation>
    </message>
    <message>
        <source>链接到空白页</source>
        <translation>Link to Blank Page</translation>
    </message>
    <message>
        <source>链接到现有页面</source>
        <translation>Link to Existing Page</translation>
    </message>
    <message>
        <source>无链接</source>
        <translation>No Link</translation>
    </message>
    <message>
        <source>保存页面</source>
        <translation>Save Page</translation>
    </message>
    <message>
        <source>上一个主题</source>
        <translation>Previous Topic</translation>
    </message>
    <message>
        <source>下一个主题</source>
        <translation>Next Topic</translation>
    </message>
    <message>
        <source>检察文档</source>
        <translation>Check Document</translation>
    </message>
    <message>
        <source>检查所选</source>
        <translation>Check Selection</translation>
    </message>
    <message>
        <source>从光标检查</source>
        <translation>Check from Cursor</translation>
    </message>
    <message>
        <source>选项...</source>
        <translation>Options...</translation>
    </message>
    <message>
        <source>CHM</source>
        <translation>CHM</translation>
    </message>
    <message>
        <source>DOC</source>
        <translation>DOC</translation>
    </message>
    <message>
        <source>PDF...</source>
        <translation>PDF...</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>External editor</source>
        <translation>External editor</translation>
    </message>
    <message>
        <source>Undo(Ctrl-Z)</source>
        <translation>Undo(Ctrl-Z)</translation>
    </message>
    <message>
        <source>Redo(Ctrl-Y)</source>
        <translation>Redo(Ctrl-Y)</translation>
    </message>
</context>
<context>
    <name>TEditorToolBars</name>
    <message>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
</context>
<context>
    <name>TFindDialog</name>
    <message>
        <source>区分大小写</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>向上查找</source>
        <translation>Search up</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>查找内容:</source>
        <translation>Find what:</translation>
    </message>
    <message>
        <source>查找下一个</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TInsertHyperlink</name>
    <message>
        <source>插入超链接</source>
        <translation>Insert Hyperlink</translation>
    </message>
    <message>
        <source>所有文件 (*.*)|*.*|HTML 文件 (*.html, *.htm)|*.html;*.htm</source>
        <translation>All Files (*.*)|*.*|HTML Files (*.html, *.htm)|*.html;*.htm</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Select</translation>
    </message>
</context>
<context>
    <name>TInsertTable</name>
    <message>
        <source>百分比 (%)</source>
        <translation>Percent (%)</translation>
    </message>
    <message>
        <source>像素 (px)</source>
        <translation>Pixels (px)</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>行数:</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>列数:</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>宽度:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>布局</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>边框粗细:</source>
        <translation>Border width:</translation>
    </message>
    <message>
        <source>单元格边距:</source>
        <translation>Cell padding:</translation>
    </message>
    <message>
        <source>单元格间距:</source>
        <translation>Cell spacing:</translation>
    </message>
    <message>
        <source>边框颜色:</source>
        <translation>Border color:</translation>
    </message>
    <message>
        <source>背景颜色:</source>
        <translation>Background color:</translation>
    </message>
    <message>
        <source>列宽</source>
        <translation>Column Widths</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>TMainActions</name>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>New Project</translation>
    </message>
    <message>
        <source>最近的项目</source>
        <translation>Recent Projects</translation>
    </message>
    <message>
        <source>构建...</source>
        <translation>Build...</translation>
    </message>
    <message>
        <source>视图</source>
        <translation>View</translation>
    </message>
    <message>
        <source>编译</source>
        <translation>Compile</translation>
    </message>
    <message>
        <source>浏览项目文件夹...</source>
        <translation>Browse Project Folder...</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>构建帮助文件 (F9)</source>
        <translation>Build the Help File (F9)</translation>
    </message>
</context>
<context>
    <name>TPagePanel</name>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>资源</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>主题选项</source>
        <translation>Topic Options</translation>
    </message>
    <message>
        <source>折线 (Shift-回车键)</source>
        <translation>Line break (Shift-Enter)</translation>
    </message>
    <message>
        <source>拼写检查</source>
        <translation>Spell check</translation>
    </message>
    <message>
        <source>关键字: (列出要创建索引的关键字)</source>
        <translation>Keywords: (list the keywords to index)</translation>
    </message>
    <message>
        <source>关联 ID (仅数字):</source>
        <translation>Context ID (numbers only):</translation>
    </message>
    <message>
        <source>不将模板应用于此页面</source>
        <translation>Do not apply the template to this page</translation>
    </message>
</context>
<context>
    <name>TPictureProperties</name>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>向左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>向右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>顶部</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>文本顶部</source>
        <translation>Text top</translation>
    </message>
    <message>
        <source>中间</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>正中</source>
        <translation>Absolute middle</translation>
    </message>
    <message>
        <source>基线</source>
        <translation>Baseline</translation>
    </message>
    <message>
        <source>底部</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>靠下</source>
        <translation>Absolute bottom</translation>
    </message>
    <message>
        <source>水平居中</source>
        <translation>Center</translation>
    </message>
</context>
<context>
    <name>TProjectSession</name>
    <message>
        <source>Quorix 项目 (*.qrx)|*.qrx</source>
        <translation>Quorix Projects (*.qrx)|*.qrx</translation>
    </message>
    <message>
        <source>Quorix 支持打开(*.qrx;*.chm;*.hhp)|*.qrx;*.chm;*.hhp|Quorix 项目 (*.qrx)|*.qrx|Windows HTML 帮助(*.chm)|*.chm|HTML 帮助工作项目(*.hhp)|*.hhp</source>
        <translation>Files Quorix Opens (*.qrx;*.chm;*.hhp)|*.qrx;*.chm;*.hhp|Quorix Projects (*.qrx)|*.qrx|Windows HTML Help (*.chm)|*.chm|HTML Help Workshop Projects (*.hhp)|*.hhp</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>项目另存为</source>
        <translation>Save Project As</translation>
    </message>
    <message>
        <source>选择 Quorix 项目文件</source>
        <translation>Select a Quorix Project File</translation>
    </message>
</context>
<context>
    <name>TProjectSettingsModel</name>
    <message>
        <source>阿拉伯语</source>
        <translation>Arabic</translation>
    </message>
    <message>
        <source>波罗的海 (ISO)</source>
        <translation>Baltic (ISO)</translation>
    </message>
    <message>
        <source>波罗的海 (Windows)</source>
        <translation>Baltic (Windows)</translation>
    </message>
    <message>
        <source>中欧 (ISO)</source>
        <translation>Central European (ISO)</translation>
    </message>
    <message>
        <source>中欧 (Windows)</source>
        <translation>Central European (Windows)</translation>
    </message>
    <message>
        <source>西里尔 (ISO)</source>
        <translation>Cyrillic (ISO)</translation>
    </message>
    <message>
        <source>西里尔 (KOI8-R)</source>
        <translation>Cyrillic (KOI8-R)</translation>
    </message>
    <message>
        <source>西里尔 (Windows)</source>
        <translation>Cyrillic (Windows)</translation>
    </message>
    <message>
        <source>希腊语 (ISO)</source>
        <translation>Greek (ISO)</translation>
    </message>
    <message>
        <source>希腊语 (Windows)</source>
        <translation>Greek (Windows)</translation>
    </message>
    <message>
        <source>希伯来语 (ISO-视觉)</source>
        <translation>Hebrew (ISO-Visual)</translation>
    </message>
    <message>
        <source>视觉效果 (ISO-逻辑)</source>
        <translation>Hebrew (Windows)</translation>
    </message>
    <message>
        <source>日语 (EUC)</source>
        <translation>Japanese (EUC)</translation>
    </message>
    <message>
        <source>日语 (JIS)</source>
        <translation>Japanese (JIS)</translation>
    </message>
    <message>
        <source>日语 (Shift-JIS)</source>
        <translation>Japanese (Shift-JIS)</translation>
    </message>
    <message>
        <source>韩语 (EUC)</source>
        <translation>Korean (EUC)</translation>
    </message>
    <message>
        <source>韩语 (KSC5601)</source>
        <translation>Korean (KSC5601)</translation>
    </message>
    <message>
        <source>简体中文(GB2312)</source>
        <translation>Chinese Simplified (GB2312)</translation>
    </message>
    <message>
        <source>繁体中文 (BIG5)</source>
        <translation>Chinese Traditional (Big5)</translation>
    </message>
    <message>
        <source>泰语</source>
        <translation>Thai</translation>
    </message>
    <message>
        <source>土耳其语 (ISO)</source>
        <translation>Turkish (ISO)</translation>
    </message>
    <message>
        <source>土耳其语 (Windows)</source>
        <translation>Turkish (Windows)</translation>
    </message>
    <message>
        <source>越南语</source>
        <translation>Vietnamese</translation>
    </message>
    <message>
        <source>西欧 (ISO)</source>
        <translation>Western European (ISO)</translation>
    </message>
    <message>
        <source>西欧 (Windows)</source>
        <translation>Western European (Windows)</translation>
    </message>
    <message>
        <source>保持原始</source>
        <translation>Keep original</translation>
    </message>
    <message>
        <source>项目设置</source>
        <translation>Project Settings</translation>
    </message>
    <message>
        <source>与用户浏览器相同</source>
        <translation>Same as the reader&apos;s browser</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>English</translation>
    </message>
    <message>
        <source>荷兰语</source>
        <translation>Dutch</translation>
    </message>
    <message>
        <source>法语</source>
        <translation>French</translation>
    </message>
    <message>
        <source>德语</source>
        <translation>German</translation>
    </message>
    <message>
        <source>意大利语</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>西班牙语</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>葡萄牙语</source>
        <translation>Portuguese</translation>
    </message>
    <message>
        <source>日语</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>韩语</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>中文(繁体)</source>
        <translation>Chinese (Traditional)</translation>
    </message>
    <message>
        <source>中文(简体)</source>
        <translation>Chinese (Simplified)</translation>
    </message>
    <message>
        <source>无图像</source>
        <translation>No picture</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>小报</source>
        <translation>Tabloid</translation>
    </message>
    <message>
        <source>合法</source>
        <translation>Legal</translation>
    </message>
    <message>
        <source>自定义大小...</source>
        <translation>Custom size...</translation>
    </message>
</context>
<context>
    <name>TSearchingWindow</name>
    <message>
        <source>正在搜索中</source>
        <translation>Searching</translation>
    </message>
</context>
<context>
    <name>TTopicPageSession</name>
    <message>
        <source>HTML 文件 (*.html, *.htm)|*.html;*.htm</source>
        <translation>HTML Files (*.html, *.htm)|*.html;*.htm</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>TTopicPanel</name>
    <message>
        <source>HTML 文件 (*.html, *.htm)|*.html;*.htm</source>
        <translation>HTML Files (*.html, *.htm)|*.html;*.htm</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>Topic</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>标题:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>网址:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>文件列表</source>
        <translation>File List</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>TWebEngineDHTMLEdit</name>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
</context>
<context>
    <name>TframSelectColor</name>
    <message>
        <source>选择</source>
        <translation>Choose a color</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
</context>
<context>
    <name>TfrmAddTopic</name>
    <message>
        <source>目录页</source>
        <translation>Table of Contents</translation>
    </message>
    <message>
        <source>非内容页面</source>
        <translation>Pages out of TOC</translation>
    </message>
    <message>
        <source>模板</source>
        <translation>Templates</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>插入模式:</source>
        <translation>Insert mode:</translation>
    </message>
    <message>
        <source>项目类型</source>
        <translation>Item Type</translation>
    </message>
    <message>
        <source>链接到空白页</source>
        <translation>Link to Blank Page</translation>
    </message>
    <message>
        <source>链接到现有 HTML 文件</source>
        <translation>Link to Existing HTML Files</translation>
    </message>
    <message>
        <source>无链接</source>
        <translation>No Link</translation>
    </message>
    <message>
        <source>计数:</source>
        <translation>Count:</translation>
    </message>
    <message>
        <source>之间 &lt;title&gt; 与 &lt;/title&gt; 在源中</source>
        <translation>Between &lt;title&gt; and &lt;/title&gt; in the source</translation>
    </message>
    <message>
        <source>不含扩展名的文件名</source>
        <translation>File name without extension</translation>
    </message>
    <message>
        <source>整个文件名</source>
        <translation>Whole file name</translation>
    </message>
    <message>
        <source>从中获取标题:</source>
        <translation>Take the title from:</translation>
    </message>
    <message>
        <source>新模板</source>
        <translation>New Template</translation>
    </message>
    <message>
        <source>现有模板</source>
        <translation>Existing Template</translation>
    </message>
    <message>
        <source>无链接主题</source>
        <translation>Topic without Link</translation>
    </message>
    <message>
        <source>预构建模板</source>
        <translation>Prebuilt Template</translation>
    </message>
</context>
<context>
    <name>TfrmBookmark</name>
    <message>
        <source>要找到书签, 请按下&quot;显示详细信息&quot;按钮. 之后, 书签将显示为红色框 （无内容) 或点状红色下划线 (有内容).</source>
        <translation>To find bookmarks, press the &quot;Show details&quot; button. Bookmarks then show as red boxes (without content) or dotted red underlines (with content).</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>书签名称:</source>
        <translation>Bookmark name:</translation>
    </message>
    <message>
        <source>此页面上的其他书签:</source>
        <translation>Other bookmarks on this page:</translation>
    </message>
</context>
<context>
    <name>TfrmBuild</name>
    <message>
        <source>HTML 帮助 (CHM)</source>
        <translation>HTML Help (CHM)</translation>
    </message>
    <message>
        <source>网络帮助</source>
        <translation>Web Help</translation>
    </message>
    <message>
        <source>Word 文档</source>
        <translation>Word Document</translation>
    </message>
    <message>
        <source>单个 HTML 文件</source>
        <translation>Single HTML File</translation>
    </message>
    <message>
        <source>编译完成后查看已编译的文件</source>
        <translation>View the compiled file when done</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Windows HTML 帮助(*.chm)|*.chm</source>
        <translation>Windows HTML Help (*.chm)|*.chm</translation>
    </message>
    <message>
        <source>编译文件:</source>
        <translation>Compiled file:</translation>
    </message>
    <message>
        <source>输出 Html 帮助研讨会项目 (hhp)</source>
        <translation>Keep the HTML Help Workshop project (hhp)</translation>
    </message>
    <message>
        <source>编译器:</source>
        <translation>Compiler:</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;why&quot;&gt;为什么我的 CHM 文件无法工作?&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;why&quot;&gt;Why does my CHM file not work?&lt;/a&gt;</translation>
    </message>
    <message>
        <source>HTML 帮助选项...</source>
        <translation>HTML Help Options...</translation>
    </message>
    <message>
        <source>输出文件夹:</source>
        <translation>Output folder:</translation>
    </message>
    <message>
        <source>网络帮助选项...</source>
        <translation>Web Help Options...</translation>
    </message>
    <message>
        <source>Word 文档 (*.doc *.docx)|*.doc;*.docx</source>
        <translation>Word Documents (*.doc *.docx)|*.doc;*.docx</translation>
    </message>
    <message>
        <source>Word 文件:</source>
        <translation>Word file:</translation>
    </message>
    <message>
        <source>Word 文档选项...</source>
        <translation>Word Document Options...</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)|*.pdf</source>
        <translation>PDF Files (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>PDF 文件:</source>
        <translation>PDF file:</translation>
    </message>
    <message>
        <source>PDF 选项...</source>
        <translation>PDF Options...</translation>
    </message>
    <message>
        <source>文件名:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>单个 HTML 选项...</source>
        <translation>Single HTML Options...</translation>
    </message>
</context>
<context>
    <name>TfrmBuildOutput</name>
    <message>
        <source>正在构建中</source>
        <translation>Building</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TfrmCell</name>
    <message>
        <source>此单元格</source>
        <translation>This cell</translation>
    </message>
    <message>
        <source>整行</source>
        <translation>Whole row</translation>
    </message>
    <message>
        <source>整列</source>
        <translation>Whole column</translation>
    </message>
    <message>
        <source>所有单元格</source>
        <translation>All cells</translation>
    </message>
    <message>
        <source>背景色:</source>
        <translation>Background color:</translation>
    </message>
    <message>
        <source>指定宽度:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>以像素为单位</source>
        <translation>In pixels</translation>
    </message>
    <message>
        <source>百分比</source>
        <translation>Percent</translation>
    </message>
    <message>
        <source>指定高度:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>单元格属性</source>
        <translation>Cell Properties</translation>
    </message>
    <message>
        <source>应用于</source>
        <translation>Apply To</translation>
    </message>
    <message>
        <source>布局</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>水平对齐:</source>
        <translation>Horizontal alignment:</translation>
    </message>
    <message>
        <source>垂直对齐:</source>
        <translation>Vertical alignment:</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>TfrmChmFontDialog</name>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>字体:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>字体大小:</source>
        <translation>Font size:</translation>
    </message>
    <message>
        <source>字符集:</source>
        <translation>Character set:</translation>
    </message>
    <message>
        <source>范例</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmFontDialog</name>
    <message>
        <source>粗体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>字体名称:</source>
        <translation>Font name:</translation>
    </message>
    <message>
        <source>大小:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>颜色:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>TfrmHeadingStyles</name>
    <message>
        <source>标题样式</source>
        <translation>Heading Styles</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmInsertHyperlink</name>
    <message>
        <source>在新窗口中打开地址</source>
        <translation>Open the address in a new window</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>电子邮件地址</source>
        <translation>E-mail Address</translation>
    </message>
    <message>
        <source>网址</source>
        <translation>Web Address</translation>
    </message>
    <message>
        <source>内部页面</source>
        <translation>Internal Page</translation>
    </message>
    <message>
        <source>删除链接</source>
        <translation>Remove Link</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>文本:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>地址:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>书签:</source>
        <translation>Bookmark:</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>关于 </source>
        <translation>About </translation>
    </message>
</context>
<context>
    <name>TfrmNew</name>
    <message>
        <source>Windows HTML 帮助(*.CHM)|*.chm</source>
        <translation>Windows HTML Help (*.chm)|*.chm</translation>
    </message>
    <message>
        <source>HTML 帮助工作室项目(*.hhp)|*.hhp</source>
        <translation>HTML Help Workshop Projects (*.hhp)|*.hhp</translation>
    </message>
    <message>
        <source>创建一个空白项目</source>
        <translation>Create a blank project</translation>
    </message>
    <message>
        <source>使用现有 html 文件创建项目</source>
        <translation>Create a project from existing HTML files</translation>
    </message>
    <message>
        <source>打开现有的已编译 HTML 帮助文件(.CHM)</source>
        <translation>Open an existing compiled HTML Help file (.CHM)</translation>
    </message>
    <message>
        <source>转换 Windows 帮助工作室项目 (.HHP) </source>
        <translation>Convert an HTML Help Workshop project (.HHP)</translation>
    </message>
    <message>
        <source>之间 &lt;title&gt; 与 &lt;/title&gt; 在源中</source>
        <translation>Between &lt;title&gt; and &lt;/title&gt; in the source</translation>
    </message>
    <message>
        <source>在第一个 &lt;h1&gt; 与 &lt;/h1&gt; 在源中</source>
        <translation>Between the first &lt;h1&gt; and &lt;/h1&gt; in the source</translation>
    </message>
    <message>
        <source>不含扩展名的文件名</source>
        <translation>File name without extension</translation>
    </message>
    <message>
        <source>整个文件名</source>
        <translation>Whole file name</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>New Project</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>您想做什么:</source>
        <translation>What would you like to do:</translation>
    </message>
    <message>
        <source>项目标题:</source>
        <translation>Project title:</translation>
    </message>
    <message>
        <source>从中获取标题:</source>
        <translation>Take the title from:</translation>
    </message>
    <message>
        <source>保持文件夹结构</source>
        <translation>Keep the folder structure</translation>
    </message>
    <message>
        <source>指定 CHM 文件:</source>
        <translation>CHM file:</translation>
    </message>
    <message>
        <source>语言:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>提取内容</source>
        <translation>Extract the content</translation>
    </message>
    <message>
        <source>HHP 文件:</source>
        <translation>HHP file:</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>环境选项</source>
        <translation>Environment Options</translation>
    </message>
    <message>
        <source>选择执行文件</source>
        <translation>Select a Program</translation>
    </message>
    <message>
        <source>可执行文件 (*)</source>
        <translation>Programs (*)</translation>
    </message>
    <message>
        <source>常规</source>
        <translation>General</translation>
    </message>
    <message>
        <source>字体列表</source>
        <translation>Font List</translation>
    </message>
    <message>
        <source>外部编辑器</source>
        <translation>External Editors</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>源字体:</source>
        <translation>Source font:</translation>
    </message>
    <message>
        <source>更改</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>使用模板预览</source>
        <translation>Preview with the template</translation>
    </message>
    <message>
        <source>所有字体:</source>
        <translation>All fonts:</translation>
    </message>
    <message>
        <source>当前字体:</source>
        <translation>Editor fonts:</translation>
    </message>
    <message>
        <source>向上</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>向下</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>外部编辑器:</source>
        <translation>External editors:</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>默认外部编辑器</source>
        <translation>Default External Editor</translation>
    </message>
    <message>
        <source>添加...</source>
        <translation>Add...</translation>
    </message>
    <message>
        <source>检测</source>
        <translation>Detect</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
</context>
<context>
    <name>TfrmPageProperties</name>
    <message>
        <source>背景色:</source>
        <translation>Background color:</translation>
    </message>
    <message>
        <source>文本:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>超链接:</source>
        <translation>Hyperlink:</translation>
    </message>
    <message>
        <source>访问的超链接:</source>
        <translation>Visited hyperlink:</translation>
    </message>
    <message>
        <source>活动超链接:</source>
        <translation>Active hyperlink:</translation>
    </message>
    <message>
        <source>有背景图片</source>
        <translation>Background picture</translation>
    </message>
    <message>
        <source>更正</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>指定上边距</source>
        <translation>Top margin</translation>
    </message>
    <message>
        <source>指定左边距</source>
        <translation>Left margin</translation>
    </message>
    <message>
        <source>页面属性</source>
        <translation>Page Properties</translation>
    </message>
    <message>
        <source>背景图片不随页面滚动</source>
        <translation>The background picture does not scroll with the page</translation>
    </message>
    <message>
        <source>背景图片</source>
        <translation>Background Picture</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colors</translation>
    </message>
    <message>
        <source>边距 (像素)</source>
        <translation>Margins (pixels)</translation>
    </message>
</context>
<context>
    <name>TfrmPictureProperties</name>
    <message>
        <source>将对象与周围文本的左侧对齐. 所有前面和后面的文本都流到对象的右侧. </source>
        <translation>Aligns the object with the left of the surrounding text. All preceding and following text flows to the right of the object.</translation>
    </message>
    <message>
        <source>将对象对齐到周围文本的右侧. 所有后续文本都流到对象的左侧. </source>
        <translation>Aligns the object with the right of the surrounding text. All following text flows to the left of the object.</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>图片属性</source>
        <translation>Picture Properties</translation>
    </message>
    <message>
        <source>水平间距:</source>
        <translation>Horizontal spacing:</translation>
    </message>
    <message>
        <source>垂直间距:</source>
        <translation>Vertical spacing:</translation>
    </message>
    <message>
        <source>图片源:</source>
        <translation>Picture source:</translation>
    </message>
    <message>
        <source>替换文本:</source>
        <translation>Alternate text:</translation>
    </message>
    <message>
        <source>对齐方式:</source>
        <translation>Alignment:</translation>
    </message>
    <message>
        <source>边框:</source>
        <translation>Border:</translation>
    </message>
</context>
<context>
    <name>TfrmSelectTopic</name>
    <message>
        <source>HTML 文件 (*.html, *.htm)|*.html;*.htm</source>
        <translation>HTML Files (*.html, *.htm)|*.html;*.htm</translation>
    </message>
    <message>
        <source>完全展开</source>
        <translation>Expand All</translation>
    </message>
    <message>
        <source>选择主题</source>
        <translation>Select Topic</translation>
    </message>
    <message>
        <source>选择文件夹中的文件</source>
        <translation>Select a file in the folder</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>网址:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>主题数:</source>
        <translation>Topics:</translation>
    </message>
</context>
<context>
    <name>TfrmSettings</name>
    <message>
        <source>常规</source>
        <translation>General</translation>
    </message>
    <message>
        <source>HTML 帮助</source>
        <translation>HTML Help</translation>
    </message>
    <message>
        <source>网络帮助</source>
        <translation>Web Help</translation>
    </message>
    <message>
        <source>简易 HTML</source>
        <translation>Single HTML</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>标题:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>项目文件夹:</source>
        <translation>Project folder:</translation>
    </message>
    <message>
        <source>有子级:</source>
        <translation>With children:</translation>
    </message>
    <message>
        <source>无子:</source>
        <translation>Without children:</translation>
    </message>
    <message>
        <source>默认图标:</source>
        <translation>Default icons:</translation>
    </message>
    <message>
        <source>编辑器编码:</source>
        <translation>Editor encoding:</translation>
    </message>
    <message>
        <source>创建新主题时, 请使用</source>
        <translation>For new topics, use</translation>
    </message>
    <message>
        <source>默认空白页</source>
        <translation>The default blank page</translation>
    </message>
    <message>
        <source>自定义页面</source>
        <translation>A custom page</translation>
    </message>
    <message>
        <source>文件名:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Windows HTML 帮助(*.CHM)|*.chm</source>
        <translation>Windows HTML Help (*.chm)|*.chm</translation>
    </message>
    <message>
        <source>编译文件:</source>
        <translation>Compiled file:</translation>
    </message>
    <message>
        <source>与项目标题相同</source>
        <translation>Same as the project title</translation>
    </message>
    <message>
        <source>模板:</source>
        <translation>Template:</translation>
    </message>
    <message>
        <source>默认主题:</source>
        <translation>Default topic:</translation>
    </message>
    <message>
        <source>语言:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>页面字符集:</source>
        <translation>Page charset:</translation>
    </message>
    <message>
        <source>设计 CHM 样式...</source>
        <translation>Design the CHM Window...</translation>
    </message>
    <message>
        <source>输出文件夹:</source>
        <translation>Output folder:</translation>
    </message>
    <message>
        <source>与 HTML 帮助相同</source>
        <translation>Same as HTML Help</translation>
    </message>
    <message>
        <source>显示索引</source>
        <translation>Show the index</translation>
    </message>
    <message>
        <source>界面语言:</source>
        <translation>Interface language:</translation>
    </message>
    <message>
        <source>导航</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>从根开始行</source>
        <translation>Lines at root</translation>
    </message>
    <message>
        <source>绘制线</source>
        <translation>Draw lines</translation>
    </message>
    <message>
        <source>自动折叠</source>
        <translation>Collapse automatically</translation>
    </message>
    <message>
        <source>使用真彩色图标</source>
        <translation>Use true-color icons</translation>
    </message>
    <message>
        <source>导航宽度:</source>
        <translation>Navigation width:</translation>
    </message>
    <message>
        <source>顶部框架</source>
        <translation>Top Frame</translation>
    </message>
    <message>
        <source>字体颜色:</source>
        <translation>Font color:</translation>
    </message>
    <message>
        <source>背景色:</source>
        <translation>Background color:</translation>
    </message>
    <message>
        <source>背景:</source>
        <translation>Background:</translation>
    </message>
    <message>
        <source>Word 文档 (*.doc;*.docx)|*.doc;*.docx</source>
        <translation>Word Documents (*.doc;*.docx)|*.doc;*.docx</translation>
    </message>
    <message>
        <source>Word 文件:</source>
        <translation>Word file:</translation>
    </message>
    <message>
        <source>页面设置</source>
        <translation>Page Setup</translation>
    </message>
    <message>
        <source>纸张大小</source>
        <translation>Paper size</translation>
    </message>
    <message>
        <source>高度:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>宽度:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>边缘 (毫米):</source>
        <translation>Margins (mm):</translation>
    </message>
    <message>
        <source>顶部:</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>底部:</source>
        <translation>Bottom:</translation>
    </message>
    <message>
        <source>左侧:</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>右侧:</source>
        <translation>Right:</translation>
    </message>
    <message>
        <source>元素</source>
        <translation>Elements</translation>
    </message>
    <message>
        <source>封面</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>页脚</source>
        <translation>Footer</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Table of contents</translation>
    </message>
    <message>
        <source>显示级别:</source>
        <translation>Levels shown:</translation>
    </message>
    <message>
        <source>增强功能</source>
        <translation>Enhancements</translation>
    </message>
    <message>
        <source>添加标题编号</source>
        <translation>Number the headings</translation>
    </message>
    <message>
        <source>在超链接后添加提示</source>
        <translation>Add a hint after hyperlinks</translation>
    </message>
    <message>
        <source>提示格式:</source>
        <translation>Hint format:</translation>
    </message>
    <message>
        <source>连续</source>
        <translation>Continuous</translation>
    </message>
    <message>
        <source>对于第一级主题</source>
        <translation>For first-level topics</translation>
    </message>
    <message>
        <source>对于每个主题</source>
        <translation>For every topic</translation>
    </message>
    <message>
        <source>开始新页面:</source>
        <translation>Start a new page:</translation>
    </message>
    <message>
        <source>目录外的主题</source>
        <translation>Topics out of the Contents</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Leave out</translation>
    </message>
    <message>
        <source>集成到</source>
        <translation>Add under</translation>
    </message>
    <message>
        <source>标题样式..</source>
        <translation>Heading Styles...</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)|*.pdf</source>
        <translation>PDF Files (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>PDF 文件:</source>
        <translation>PDF file:</translation>
    </message>
    <message>
        <source>仅页面</source>
        <translation>Page only</translation>
    </message>
    <message>
        <source>书签和页面</source>
        <translation>Bookmarks and page</translation>
    </message>
    <message>
        <source>缩略图和页面</source>
        <translation>Thumbnails and page</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Fit in window</translation>
    </message>
    <message>
        <source>适合宽度</source>
        <translation>Fit width</translation>
    </message>
    <message>
        <source>适合可见</source>
        <translation>Fit visible</translation>
    </message>
    <message>
        <source>缩放系数(100%)</source>
        <translation>Actual size (100%)</translation>
    </message>
    <message>
        <source>单页</source>
        <translation>Single page</translation>
    </message>
    <message>
        <source>连续饰面</source>
        <translation>Continuous facing</translation>
    </message>
    <message>
        <source>窗格:</source>
        <translation>Panes:</translation>
    </message>
    <message>
        <source>放大:</source>
        <translation>Magnification:</translation>
    </message>
    <message>
        <source>页面布局:</source>
        <translation>Page layout:</translation>
    </message>
    <message>
        <source>Word Doc 设置...</source>
        <translation>Word Document Settings...</translation>
    </message>
    <message>
        <source>其他选项, 请参阅 </source>
        <translation>For more options, see </translation>
    </message>
    <message>
        <source>带目录 (仅用于网络使用)</source>
        <translation>With a table of contents (for the web only)</translation>
    </message>
    <message>
        <source>选择 HTML 文件作为模板</source>
        <translation>Select an HTML File as Template</translation>
    </message>
    <message>
        <source>HTML 文件 (*.html, *.htm)|*.html;*.htm</source>
        <translation>HTML Files (*.html, *.htm)|*.html;*.htm</translation>
    </message>
</context>
<context>
    <name>TfrmSpellChecker</name>
    <message>
        <source>拼写检查</source>
        <translation>Spell Check</translation>
    </message>
    <message>
        <source>忽略</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>更改</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>全部更改</source>
        <translation>Change All</translation>
    </message>
    <message>
        <source>添加到字典</source>
        <translation>Add to Dictionary</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>未找到:</source>
        <translation>Not found:</translation>
    </message>
    <message>
        <source>替换为:</source>
        <translation>Change to:</translation>
    </message>
    <message>
        <source>建议:</source>
        <translation>Suggestions:</translation>
    </message>
</context>
<context>
    <name>TfrmSpellingOptions</name>
    <message>
        <source>拼写选项</source>
        <translation>Spelling Options</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>自定义词典...</source>
        <translation>Custom Dictionary...</translation>
    </message>
    <message>
        <source>字典语言:</source>
        <translation>Dictionary language:</translation>
    </message>
</context>
<context>
    <name>TfrmStart</name>
    <message>
        <source>创建一个新项目</source>
        <translation>Create a new project</translation>
    </message>
    <message>
        <source>打开一个现有项目</source>
        <translation>Open an existing project</translation>
    </message>
    <message>
        <source>打开最近的项目:</source>
        <translation>Open a recent project:</translation>
    </message>
    <message>
        <source>项目文件</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>创建一个空白项目</source>
        <translation>Create a blank project</translation>
    </message>
    <message>
        <source>使用现有 html 文件创建项目</source>
        <translation>Create a project from existing HTML files</translation>
    </message>
    <message>
        <source>打开现有的已编译 HTML 帮助文件(.CHM)</source>
        <translation>Open an existing compiled HTML Help file (.CHM)</translation>
    </message>
    <message>
        <source>转换 Windows 帮助工作室项目 (.HHP) </source>
        <translation>Convert an HTML Help Workshop project (.HHP)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
