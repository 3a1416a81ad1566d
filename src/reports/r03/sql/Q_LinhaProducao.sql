select /*PRG# 8460*/ *
 from(
select l.id_linha_producao,
       l.codigo_empresa,
       l.descricao descricao,
       decode(l.codigo_empresa, KORVA.PKG_KORVA.Get_Empresa, 1, 2) campo_ordem
from korva_pcp.linha_producao l,
     korva_fis.empresa e
where l.codigo_empresa = e.codigo_empresa
  AND l.Ativa=1
  AND KORVA.PERMISSAO_EMPRESA( e.codigo_empresa) = 1
  AND l.tipo_processo = 'M'
)order by campo_ordem, descricao

 

 

 

